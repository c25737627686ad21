// SPDX-License-Identifier: MIT
// Restriction: the codec of a generated simple type that restricts a
// built-in type with facets.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "ostrel/binding/facet_check.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {

namespace detail {

// The white-space rule of a restricted type: its built-in type's, or the
// stronger one a whiteSpace facet asks.
constexpr lexical::EWhiteSpace RestrictedWhiteSpace(std::string_view builtin,
                                                    std::span<const SFacet> facets) {
  lexical::EWhiteSpace rule = lexical::WhiteSpaceOf(builtin);
  for (const SFacet& facet : facets) {
    if (facet.kind != xmldom::EValueFacet::WhiteSpace) continue;
    const lexical::EWhiteSpace asked = facet.value == "collapse"  ? lexical::EWhiteSpace::Collapse
                                       : facet.value == "replace" ? lexical::EWhiteSpace::Replace
                                                                  : lexical::EWhiteSpace::Preserve;
    if (asked > rule) rule = asked;
  }
  return rule;
}

// libxml2's validator normalises a value before reading it only where a
// pattern or an enumeration of its type needs the normalised text.
constexpr bool ReadsNormalised(std::span<const SFacet> facets) {
  for (const SFacet& facet : facets) {
    if (facet.kind == xmldom::EValueFacet::Pattern || facet.kind == xmldom::EValueFacet::Enumeration)
      return true;
  }
  return false;
}

}  // namespace detail

// Derived (the generated type) gives
//   kName       the schema name of the type
//   kExpected   what the type accepts, for messages
//   kFacets     every facet from the built-in type `Base` down (SFacet[])
// A text is read as the validator reads it: normalised by the white-space
// rule first where the validator does so (a pattern or an enumeration; the
// values of string types are always their normalised text), in the
// element's namespace scope for xs:QName and xs:NOTATION. Values read are
// checked against the bounds in C++ (a cheap test on the parsed value, in
// the order the validator gives); values written are checked against every
// facet by the DOM service, with the validator's verdict.
template <typename Base, typename Derived>
struct Restriction : Base {
  using Type = typename Base::Type;

  static std::optional<Type> Parse(std::string_view text) requires(!detail::kNeedsScope<Base>) {
    const std::optional<std::string> normalised = Normalised(text);
    return Base::Parse(normalised ? std::string_view(*normalised) : text);
  }
  static std::optional<Type> Parse(std::string_view text,
                                   const CNamespaceScope& scope) requires detail::kNeedsScope<Base> {
    const std::optional<std::string> normalised = Normalised(text);
    return Base::Parse(normalised ? std::string_view(*normalised) : text, scope);
  }
  static bool IsValid(const Type& value) { return Base::IsValid(value) && WithinBounds(value); }
  static bool MeetsFacets(std::string_view text) {
    static const CFacetCheck check(Base::kBuiltin, Derived::kFacets);
    return check.Accepts(text);
  }
  // The text to write for a value of a type whose values have several
  // lexical forms: the canonical one, or where that breaks a facet (a
  // pattern of ten digits against 836217462) the first other form of the
  // same value that meets every facet (0836217462); none when no form does.
  static std::optional<std::string> Written(const Type& value) requires requires { Base::OtherForms(value); }
  {
    std::string text(Base::Format(value));
    if (MeetsFacets(text)) return text;
    for (std::string& form : Base::OtherForms(value)) {
      if (MeetsFacets(form)) return std::move(form);
    }
    return std::nullopt;
  }

 private:
  // The text normalised as the validator reads it, or none where it reads
  // the text as it stands.
  static std::optional<std::string> Normalised(std::string_view text) {
    constexpr lexical::EWhiteSpace kRule = detail::RestrictedWhiteSpace(Base::kBuiltin, Derived::kFacets);
    constexpr bool kStringValue = lexical::WhiteSpaceOf(Base::kBuiltin) != lexical::EWhiteSpace::Collapse;
    if constexpr (kStringValue || detail::ReadsNormalised(Derived::kFacets)) {
      if (kRule != lexical::EWhiteSpace::Preserve) return lexical::Normalised(text, kRule);
    }
    return std::nullopt;
  }

  struct Bounds {
    std::optional<Type> minInclusive;
    std::optional<Type> minExclusive;
    std::optional<Type> maxInclusive;
    std::optional<Type> maxExclusive;
  };

  // A bound as the schema writes it; the validator reads facet values
  // collapsed.
  static std::optional<Type> Bound(xmldom::EValueFacet kind) {
    std::optional<Type> bound;
    for (const SFacet& facet : Derived::kFacets) {
      if (facet.kind == kind)
        bound = Base::Parse(lexical::Collapsed(facet.value));  // the last step's is the tightest
    }
    return bound;
  }

  static bool WithinBounds(const Type& value) {
    if constexpr (requires { Base::Order(value, value); }) {
      static const Bounds bounds{
          Bound(xmldom::EValueFacet::MinInclusive), Bound(xmldom::EValueFacet::MinExclusive),
          Bound(xmldom::EValueFacet::MaxInclusive), Bound(xmldom::EValueFacet::MaxExclusive)};
      const auto order = [&](const std::optional<Type>& bound) { return Base::Order(value, *bound); };
      return (!bounds.minInclusive || order(bounds.minInclusive) >= 0) &&
             (!bounds.minExclusive || order(bounds.minExclusive) > 0) &&
             (!bounds.maxInclusive || order(bounds.maxInclusive) <= 0) &&
             (!bounds.maxExclusive || order(bounds.maxExclusive) < 0);
    } else {
      (void)value;
      return true;
    }
  }
};

}  // namespace ostrel::binding
