// SPDX-License-Identifier: MIT
// Facets of generated simple types, checked by the DOM service with the
// validator's own code, so that a value set gets the verdict Validate gives.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "ostrel/binding/export.h"
#include "ostrel/xmldom/value_check.h"

namespace ostrel::binding {

// One facet of a generated simple type as the schema writes it (UTF-8), with
// the number of its restriction step counted from the built-in type.
struct SFacet {
  xmldom::EValueFacet kind;
  std::string_view value;
  int step = 0;
};

class OSTREL_BINDING_API CFacetCheck {
 public:
  // The built-in type (its local name) and every facet of the restrictions
  // below it. Facets that do not compile raise std::invalid_argument with
  // libxml2's reason (ostrel-xsd only writes facets the validator compiled).
  CFacetCheck(std::string_view builtinType, std::span<const SFacet> facets);
  ~CFacetCheck();
  CFacetCheck(const CFacetCheck&) = delete;
  CFacetCheck& operator=(const CFacetCheck&) = delete;

  // Whether the text (narrow, in the process code page) is in the type's
  // lexical space and meets every facet. Any number of threads may ask at
  // once.
  bool Accepts(std::string_view text) const;

 private:
  std::unique_ptr<xmldom::CValueCheck> m_check;
};

// The lexical space of a built-in type without facets: ASCII text of the
// name types is checked here, everything else by the DOM service.
OSTREL_BINDING_API bool IsInLexicalSpace(std::string_view builtinType, std::string_view text);

}  // namespace ostrel::binding
