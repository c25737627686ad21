// SPDX-License-Identifier: MIT
#include "ostrel/xmldom/value_check.h"

#include <map>
#include <new>
#include <utility>

#include "schema_extension/compiled_facet.h"
#include "schema_extension/white_space.h"

namespace xmldom {

using schema_extension::EWhiteSpace;
using schema_extension::FacetPtr;

// The steps libxml2's validator takes for a simple value (element content
// or an attribute value, as it stands in the tree): the text is normalised
// by the type's white-space rule only when a pattern or an enumeration
// facet needs it (the built-in types read it as it stands, and several
// refuse surrounding white space), then read in the built-in type's lexical
// space, then put to the facets.
struct CValueCheck::Impl {
  // Create refuses an unknown type name before it hands out an object, so this is not null by the
  // time ValueType reads through it.
  xmlSchemaTypePtr base = nullptr;
  // xs:NMTOKENS, xs:IDREFS and xs:ENTITIES: the type of their items.
  xmlSchemaTypePtr item = nullptr;
  // The strongest of the built-in type's mode and those of the whiteSpace facets. Meets passes it
  // to libxml2 even when the text itself was not normalised.
  EWhiteSpace mode = EWhiteSpace::Preserve;
  bool normalises = false;
  // Length, bound and digit facets: each must hold.
  std::vector<FacetPtr> facets;
  // Per restriction step, the patterns: one of each step's must hold.
  std::map<int, std::vector<FacetPtr>> patterns;
  // The enumerations of the last step that has any (they narrow those of
  // the steps before): one must hold.
  int enumerationStep = -1;
  std::vector<FacetPtr> enumerations;

  bool AcceptsAtomic(const std::string& text) const;
  bool AcceptsList(const std::string& text) const;
  bool MeetsFacets(const std::string& text, xmlSchemaValPtr value, unsigned long items) const;
  bool Meets(const xmlSchemaFacet& facet, const std::string& text, xmlSchemaValPtr value,
             unsigned long items) const;
  void Add(const SValueFacet& facet, FacetPtr compiled);
  xmlSchemaValType ValueType() const noexcept { return static_cast<xmlSchemaValType>(base->builtInType); }
};

namespace {

bool IsLengthFacet(const xmlSchemaFacet& facet) noexcept {
  return facet.type == XML_SCHEMA_FACET_LENGTH || facet.type == XML_SCHEMA_FACET_MINLENGTH ||
         facet.type == XML_SCHEMA_FACET_MAXLENGTH;
}

// The strongest white-space mode among the type's and its facets', or false
// for a whiteSpace facet that names no mode.
bool WhiteSpaceOf(std::string_view builtinType, const std::vector<SValueFacet>& facets, EWhiteSpace& mode,
                  std::string& failure) {
  // Starting from the built-in mode means a facet can only strengthen it: "preserve" on xs:token
  // still leaves Collapse.
  mode = schema_extension::BuiltinWhiteSpace(builtinType);
  for (const SValueFacet& facet : facets) {
    if (facet.kind != EValueFacet::WhiteSpace) continue;
    EWhiteSpace declared = EWhiteSpace::Preserve;
    if (!schema_extension::ParseWhiteSpace(facet.value, declared)) {
      failure.assign("the facet whiteSpace '").append(facet.value).append("' names no white-space mode");
      return false;
    }
    // Relies on the enumerators being ordered from Preserve up to Collapse.
    if (declared > mode) mode = declared;
  }
  return true;
}

bool NeedsNormalisedText(const std::vector<SValueFacet>& facets) noexcept {
  for (const SValueFacet& facet : facets) {
    if (facet.kind == EValueFacet::Pattern || facet.kind == EValueFacet::Enumeration) return true;
  }
  return false;
}

}  // namespace

// Puts one facet to the value through the libxml2 function that suits it. Each of the three calls
// returns 0 when the facet holds, so a positive error code and a negative internal failure both
// count as not met.
bool CValueCheck::Impl::Meets(const xmlSchemaFacet& facet, const std::string& text, xmlSchemaValPtr value,
                              unsigned long items) const {
  const auto ws = schema_extension::LibxmlWhiteSpace(mode);
  auto* mutableFacet = const_cast<xmlSchemaFacetPtr>(&facet);  // libxml2 only reads it
  const auto* chars = BAD_CAST text.c_str();
  // For a list type, length counts items and not characters: maxLength 2 accepts "abc def" and
  // refuses "a b c".
  if (IsLengthFacet(facet) && item != nullptr) {
    return xmlSchemaValidateListSimpleTypeFacet(mutableFacet, chars, items, nullptr) == 0;
  }
  if (IsLengthFacet(facet)) {
    // libxml2 writes the measured length here; only the returned verdict is used.
    unsigned long length = 0;
    return xmlSchemaValidateLengthFacetWhtsp(mutableFacet, ValueType(), chars, value, &length, ws) == 0;
  }
  // The mode is given twice, once for the facet's own text and once for the value's.
  return xmlSchemaValidateFacetWhtsp(mutableFacet, ws, ValueType(), chars, value, ws) == 0;
}

// Combines the facets: all the plain ones, then one enumeration if there are any, then one pattern
// from every step. The item count matters only to list types, so AcceptsAtomic passes 0.
bool CValueCheck::Impl::MeetsFacets(const std::string& text, xmlSchemaValPtr value,
                                    unsigned long items) const {
  for (const FacetPtr& facet : facets) {
    if (!Meets(*facet, text, value, items)) return false;
  }
  // Starts out true when there are no enumerations, so a type without them is not refused.
  bool enumerated = enumerations.empty();
  for (const FacetPtr& facet : enumerations) enumerated = enumerated || Meets(*facet, text, value, items);
  if (!enumerated) return false;
  // Patterns of one step are alternatives and the steps add up: A and B in step 0 with C in step 1
  // accept a text that matches C and also A or B.
  for (const auto& [step, group] : patterns) {
    bool met = false;
    for (const FacetPtr& facet : group) met = met || Meets(*facet, text, value, items);
    if (!met) return false;
  }
  return true;
}

// Reads the text in the built-in type's lexical space and keeps the parsed value, which the facets
// then compare against.
bool CValueCheck::Impl::AcceptsAtomic(const std::string& text) const {
  xmlSchemaValPtr parsed = nullptr;
  const int lexical = xmlSchemaValPredefTypeNodeNoNorm(base, BAD_CAST text.c_str(), &parsed, nullptr);
  // Takes ownership before the result is examined, so the value is freed on the throwing path as
  // well.
  const schema_extension::ValuePtr value(parsed);
  // A negative result is a failure inside libxml2 and says nothing about the text; Check turns the
  // exception into E_OUTOFMEMORY instead of reporting a refused value.
  if (lexical < 0) throw std::bad_alloc();
  return lexical == 0 && MeetsFacets(text, value.get(), 0);
}

// Checks the items one by one against the item type and stops at the first that does not fit. No
// parsed value is kept, so the facets get the whole text, a null value and the number of items.
bool CValueCheck::Impl::AcceptsList(const std::string& text) const {
  const std::vector<std::string> items = schema_extension::ListItems(text);
  for (const std::string& one : items) {
    const int lexical = xmlSchemaValPredefTypeNodeNoNorm(item, BAD_CAST one.c_str(), nullptr, nullptr);
    if (lexical < 0) throw std::bad_alloc();
    if (lexical != 0) return false;
  }
  return MeetsFacets(text, nullptr, items.size());
}

// Sorts a compiled facet into the group whose rule MeetsFacets applies to it.
void CValueCheck::Impl::Add(const SValueFacet& facet, FacetPtr compiled) {
  if (facet.kind == EValueFacet::Pattern) {
    patterns[facet.step].push_back(std::move(compiled));
  } else if (facet.kind != EValueFacet::Enumeration) {
    facets.push_back(std::move(compiled));
  } else if (facet.step >= enumerationStep) {
    // A later step replaces the enumerations gathered so far, and an earlier one is dropped by the
    // test above, so the order of arrival does not matter: steps 0, 1, 0 leave only those of step
    // 1.
    if (facet.step > enumerationStep) enumerations.clear();
    enumerationStep = facet.step;
    enumerations.push_back(std::move(compiled));
  }
}

std::string_view FacetElementName(EValueFacet kind) noexcept {
  switch (kind) {
    case EValueFacet::Length:
      return "length";
    case EValueFacet::MinLength:
      return "minLength";
    case EValueFacet::MaxLength:
      return "maxLength";
    case EValueFacet::Pattern:
      return "pattern";
    case EValueFacet::Enumeration:
      return "enumeration";
    case EValueFacet::WhiteSpace:
      return "whiteSpace";
    case EValueFacet::MinInclusive:
      return "minInclusive";
    case EValueFacet::MinExclusive:
      return "minExclusive";
    case EValueFacet::MaxInclusive:
      return "maxInclusive";
    case EValueFacet::MaxExclusive:
      return "maxExclusive";
    case EValueFacet::TotalDigits:
      return "totalDigits";
    case EValueFacet::FractionDigits:
      // Leaves the switch for the final return, so that the function returns a name on every path.
      break;
  }
  return "fractionDigits";
}

CValueCheck::CValueCheck(std::unique_ptr<Impl> impl) noexcept : m_impl(std::move(impl)) {}

// Defined here because unique_ptr can only delete Impl where its definition is visible.
CValueCheck::~CValueCheck() = default;

com::HRESULT CValueCheck::Create(std::string_view builtinType, const std::vector<SValueFacet>& facets,
                                 std::unique_ptr<CValueCheck>& out, std::string& failure) noexcept try {
  // Emptied first, so that every failure below leaves the caller without an object.
  out.reset();
  auto impl = std::make_unique<Impl>();
  impl->base = schema_extension::BuiltinType(builtinType);
  if (impl->base == nullptr) {
    failure.assign(1, '\'').append(builtinType).append("' is no built-in type of XML Schema");
    return com::E_INVALIDARG;
  }
  // Null for a type that is not a list, which is how Check and Meets tell the two kinds apart.
  impl->item = xmlSchemaGetBuiltInListSimpleTypeItemType(impl->base);
  // Folds the whiteSpace facets into the mode, which is why the loop below skips them.
  if (!WhiteSpaceOf(builtinType, facets, impl->mode, failure)) return com::E_INVALIDARG;
  impl->normalises = NeedsNormalisedText(facets);
  for (const SValueFacet& facet : facets) {
    if (facet.kind == EValueFacet::WhiteSpace) continue;
    FacetPtr compiled = schema_extension::CompileFacet(impl->base, facet, failure);
    if (!compiled) return com::E_INVALIDARG;
    impl->Add(facet, std::move(compiled));
  }
  out.reset(new CValueCheck(std::move(impl)));
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

// A refused value still returns S_OK with accepted false; an error code means that the check could
// not be carried out.
com::HRESULT CValueCheck::Check(std::string_view utf8, bool& accepted) const noexcept try {
  accepted = false;
  const std::string text =
      m_impl->normalises ? schema_extension::Normalised(utf8, m_impl->mode) : std::string(utf8);
  accepted = m_impl->item != nullptr ? m_impl->AcceptsList(text) : m_impl->AcceptsAtomic(text);
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom
