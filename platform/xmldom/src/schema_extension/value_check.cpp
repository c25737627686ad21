// SPDX-License-Identifier: MIT
#include "ostrel/xmldom/value_check.h"

#include <map>
#include <new>
#include <utility>

#include "schema_extension/compiled_facet.h"
#include "schema_extension/white_space.h"

namespace xmldom {

using schema::EWhiteSpace;
using schema::FacetPtr;

// Create fills this once; afterwards Check only reads it through const methods. `base` belongs to
// libxml2 and is not freed here.
struct CValueCheck::Impl {
  xmlSchemaTypePtr base = nullptr;
  EWhiteSpace mode = EWhiteSpace::Preserve;
  // Length, bound and digit facets: each must hold.
  std::vector<FacetPtr> facets;
  // Per restriction step, the patterns and the enumerations: one of each
  // step's must hold.
  std::map<int, std::vector<FacetPtr>> patterns;
  std::map<int, std::vector<FacetPtr>> enumerations;

  bool Accepts(const std::string& text, xmlSchemaValPtr value) const;
  bool Meets(const xmlSchemaFacet& facet, const std::string& text, xmlSchemaValPtr value) const;
  // libxml2 needs the value type beside the value to choose how to compare or measure it.
  xmlSchemaValType ValueType() const noexcept { return static_cast<xmlSchemaValType>(base->builtInType); }
};

namespace {

// Length facets are measured by a separate libxml2 function, so Meets uses this to pick the call.
bool IsLengthFacet(const xmlSchemaFacet& facet) noexcept {
  return facet.type == XML_SCHEMA_FACET_LENGTH || facet.type == XML_SCHEMA_FACET_MINLENGTH ||
         facet.type == XML_SCHEMA_FACET_MAXLENGTH;
}

// The strongest white-space mode among the type's and its facets', or false
// for a whiteSpace facet that names no mode.
bool WhiteSpaceOf(std::string_view builtinType, const std::vector<SValueFacet>& facets, EWhiteSpace& mode,
                  std::string& failure) {
  mode = schema::BuiltinWhiteSpace(builtinType);
  for (const SValueFacet& facet : facets) {
    if (facet.kind != EValueFacet::WhiteSpace) continue;
    EWhiteSpace declared = EWhiteSpace::Preserve;
    if (!schema::ParseWhiteSpace(facet.value, declared)) {
      failure.assign("the facet whiteSpace '").append(facet.value).append("' names no white-space mode");
      return false;
    }
    // Relies on the enumerators being ordered from weakest to strongest. For "string" with a
    // "replace" facet the mode rises from Preserve to Replace; for "token" with "preserve" it
    // stays Collapse.
    if (declared > mode) mode = declared;
  }
  return true;
}

}  // namespace

// Tests one facet against a value whose text is already normalised. Any nonzero answer, an
// internal error included, counts as not met.
bool CValueCheck::Impl::Meets(const xmlSchemaFacet& facet, const std::string& text,
                              xmlSchemaValPtr value) const {
  const auto ws = schema::LibxmlWhiteSpace(mode);
  auto* mutableFacet = const_cast<xmlSchemaFacetPtr>(&facet);  // libxml2 only reads it
  const auto* chars = BAD_CAST text.c_str();
  if (IsLengthFacet(facet)) {
    // The call requires somewhere to store the measured length, but only its verdict is used.
    unsigned long length = 0;
    return xmlSchemaValidateLengthFacetWhtsp(mutableFacet, ValueType(), chars, value, &length, ws) == 0;
  }
  return xmlSchemaValidateFacetWhtsp(mutableFacet, ws, ValueType(), chars, value, ws) == 0;
}

// Suppose step 1 has the patterns a+ and b+, and step 2 has .{3}. "bbb" passes through b+ and then
// .{3}; "aa" meets step 1 but fails step 2 and is rejected. Enumerations combine in the same way.
bool CValueCheck::Impl::Accepts(const std::string& text, xmlSchemaValPtr value) const {
  for (const FacetPtr& facet : facets) {
    if (!Meets(*facet, text, value)) return false;
  }
  for (const auto* alternatives : {&patterns, &enumerations}) {
    for (const auto& [step, group] : *alternatives) {
      bool met = false;
      // Once one alternative holds, the short circuit skips the remaining tests. Create adds a
      // step's entry together with its first facet, so no group is empty and fails for that
      // reason.
      for (const FacetPtr& facet : group) met = met || Meets(*facet, text, value);
      if (!met) return false;
    }
  }
  return true;
}

CValueCheck::CValueCheck(std::unique_ptr<Impl> impl) noexcept : impl_(std::move(impl)) {}

// Defined here, where Impl is complete, because unique_ptr must see the full type to delete it.
CValueCheck::~CValueCheck() = default;

// `out` is cleared first and set only after every facet has compiled, so any failure leaves it
// null. An unknown type, a bad white-space mode and a refused facet give E_INVALIDARG with
// `failure` set.
com::HRESULT CValueCheck::Create(std::string_view builtinType, const std::vector<SValueFacet>& facets,
                                 std::unique_ptr<CValueCheck>& out, std::string& failure) noexcept try {
  out.reset();
  auto impl = std::make_unique<Impl>();
  impl->base = schema::BuiltinType(builtinType);
  if (impl->base == nullptr) {
    failure.assign(1, '\'').append(builtinType).append("' is no built-in type of XML Schema");
    return com::E_INVALIDARG;
  }
  if (!WhiteSpaceOf(builtinType, facets, impl->mode, failure)) return com::E_INVALIDARG;
  for (const SValueFacet& facet : facets) {
    // These facets have already been folded into `mode` by WhiteSpaceOf and act through
    // normalisation, so they are not compiled.
    if (facet.kind == EValueFacet::WhiteSpace) continue;
    FacetPtr compiled = schema::CompileFacet(impl->base, facet, failure);
    if (!compiled) return com::E_INVALIDARG;
    if (facet.kind == EValueFacet::Pattern) {
      impl->patterns[facet.step].push_back(std::move(compiled));
    } else if (facet.kind == EValueFacet::Enumeration) {
      impl->enumerations[facet.step].push_back(std::move(compiled));
    } else {
      impl->facets.push_back(std::move(compiled));
    }
  }
  out.reset(new CValueCheck(std::move(impl)));
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

// The HRESULT tells whether the check could run and `accepted` tells its outcome: a value that
// breaks a facet gives S_OK with false. For "integer" with maxInclusive 10, " 12 " becomes "12",
// parses, then fails the bound.
com::HRESULT CValueCheck::Check(std::string_view utf8, bool& accepted) const noexcept try {
  accepted = false;
  // Normalisation comes first so that the lexical check and the facets see the same text.
  const std::string text = schema::Normalised(utf8, impl_->mode);
  xmlSchemaValPtr parsed = nullptr;
  const int lexical = xmlSchemaValPredefTypeNode(impl_->base, BAD_CAST text.c_str(), &parsed, nullptr);
  // Ownership is taken before the result is examined, so the parsed value is freed on every path.
  const schema::ValuePtr value(parsed);
  if (lexical < 0) return com::E_OUTOFMEMORY;
  // Zero means lexically valid and a positive code invalid; negative codes have already returned.
  // Facets are tried only on valid text, as they need the parsed value.
  accepted = lexical == 0 && impl_->Accepts(text, value.get());
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom
