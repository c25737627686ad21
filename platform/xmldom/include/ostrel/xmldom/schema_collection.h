// SPDX-License-Identifier: MIT
// Schema collections from schema documents held in memory, for the
// documents' `schemas` property (IXMLDOMDocument2::putref_schemas): what a
// binding gives its documents so that they validate against the schemas it
// was generated from, wherever the program runs and whatever the documents
// name in xsi:schemaLocation.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ostrel/com/hresult.h"
#include "ostrel/xmldom.h"
#include "ostrel/xmldom/schema_set_check.h"

namespace xmldom {

// One schema document of a collection.
struct SSchemaDocument {
  // An absolute URI, how the other documents of the set name it in their
  // xs:include, xs:import and xs:redefine.
  std::string location;
  std::string text;  // its markup, UTF-8
};

// Compiles `documents` into a collection, with E_OUTOFMEMORY or S_OK and the
// collection (one reference for the caller) in `*out`, or S_FALSE with the
// validator's reason in `failure`. `roots` are compiled as one set exactly
// as CompileSchemaSet compiles files, each `path` the location of one of
// `documents`; the includes and imports between the documents are resolved
// by their locations from memory, and a reference to anything else (other
// than the schemas the service knows, as the XML namespace's) fails: a
// collection never reads a file. `namespaces` are those the collection
// holds (none: no namespace); a document validated with it ignores its
// hints for them.
OSTREL_XMLDOM_API com::HRESULT CreateSchemaCollection(
    const std::vector<SSchemaFile>& roots, const std::vector<SSchemaDocument>& documents,
    const std::vector<std::optional<std::string>>& namespaces, IXMLDOMSchemaCollection** out,
    std::string& failure) noexcept;

}  // namespace xmldom
