// SPDX-License-Identifier: MIT
// Checks of simple-type values with libxml2's own XML Schema type code, so
// that a value set through a binding gets the verdict the validator gives.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/com/hresult.h"
#include "ostrel/xmldom.h"

namespace xmldom {

// The constraining facets a restriction may carry (xs:whiteSpace included:
// it decides how the text is normalised before the other facets see it).
enum class EValueFacet {
  Length,
  MinLength,
  MaxLength,
  Pattern,
  Enumeration,
  WhiteSpace,
  MinInclusive,
  MinExclusive,
  MaxInclusive,
  MaxExclusive,
  TotalDigits,
  FractionDigits,
};

// The name of a facet's element in a schema ("maxInclusive").
OSTREL_XMLDOM_API std::string_view FacetElementName(EValueFacet kind) noexcept;

// One facet as the schema writes it. `step` numbers the restriction steps
// from the built-in type down (0 for the first): the patterns of one step are
// alternatives, and so are its enumerations; the steps must all be met.
struct SValueFacet {
  EValueFacet kind;
  std::string value;  // UTF-8
  int step = 0;
};

// A compiled check of a simple type: a built-in type of the XML Schema
// namespace and the facets of the restrictions below it. Once made it never
// changes, so any number of threads may call Check at the same time.
class OSTREL_XMLDOM_API CValueCheck {
 public:
  // `builtinType` is the local name of a built-in type ("decimal", "token",
  // "dateTime", ...; the list types NMTOKENS, IDREFS and ENTITIES count
  // their items for the length facets; ENTITY and IDREF are checked as
  // names, since the entities and identifiers are the document's).
  // E_INVALIDARG with `failure` set when the type is unknown or a facet does
  // not compile (libxml2's reason, naming the facet); E_OUTOFMEMORY when
  // memory runs out.
  static com::HRESULT Create(std::string_view builtinType, const std::vector<SValueFacet>& facets,
                             std::unique_ptr<CValueCheck>& out, std::string& failure) noexcept;
  ~CValueCheck();
  CValueCheck(const CValueCheck&) = delete;
  CValueCheck& operator=(const CValueCheck&) = delete;

  // The verdict libxml2's validator gives `utf8`, the text of an element or
  // attribute as it stands in a document: as the validator does, the text
  // is normalised by the type's white-space rule only where a pattern or an
  // enumeration needs it (several built-in types refuse surrounding white
  // space otherwise), then read in the built-in type's lexical space and
  // put to every facet. S_OK with the verdict in `accepted`; E_OUTOFMEMORY
  // (and `accepted` false) when memory runs out.
  com::HRESULT Check(std::string_view utf8, bool& accepted) const noexcept;

 private:
  struct Impl;
  explicit CValueCheck(std::unique_ptr<Impl> impl) noexcept;
  std::unique_ptr<Impl> m_impl;
};

}  // namespace xmldom
