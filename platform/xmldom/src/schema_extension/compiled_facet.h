// SPDX-License-Identifier: MIT
// One facet compiled by libxml2 against a built-in base type.
#pragma once

#include <libxml/schemasInternals.h>
#include <libxml/xmlschemastypes.h>

#include <memory>
#include <string>
#include <string_view>

#include "ostrel/xmldom/value_check.h"
#include "schema_extension/white_space.h"

namespace xmldom::schema_extension {

// libxml2 frees a facet's compiled value and pattern but not its text, which
// its schema parser keeps in a dictionary; ours is our own copy.
struct FacetDeleter {
  void operator()(xmlSchemaFacetPtr facet) const noexcept {
    xmlFree(const_cast<xmlChar*>(facet->value));
    xmlSchemaFreeFacet(facet);
  }
};
using FacetPtr = std::unique_ptr<xmlSchemaFacet, FacetDeleter>;

struct ValueDeleter {
  void operator()(xmlSchemaValPtr value) const noexcept { xmlSchemaFreeValue(value); }
};
using ValuePtr = std::unique_ptr<xmlSchemaVal, ValueDeleter>;

// The built-in type of the XML Schema namespace that checks values of the
// one named `localName` (itself, but NCName for ENTITY and IDREFS for
// ENTITIES), or null. libxml2 owns it for the life of the process.
xmlSchemaTypePtr BuiltinType(std::string_view localName) noexcept;

// The libxml2 form of a facet: its value parsed into the base type's value
// space, its pattern compiled. Null with `failure` set when libxml2 refuses
// the facet; throws std::bad_alloc.
FacetPtr CompileFacet(xmlSchemaTypePtr base, const SValueFacet& facet, std::string& failure);

// libxml2's white-space value for `mode`.
xmlSchemaWhitespaceValueType LibxmlWhiteSpace(EWhiteSpace mode) noexcept;

}  // namespace xmldom::schema_extension
