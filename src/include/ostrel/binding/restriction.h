// SPDX-License-Identifier: MIT
// Restriction: the codec of a generated simple type that restricts a
// built-in type with facets.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "ostrel/binding/facet_check.h"

namespace ostrel::binding {

// Derived (the generated type) gives
//   kName       the schema name of the type
//   kExpected   what the type accepts, for messages
//   kFacets     every facet from the built-in type `Base` down (SFacet[])
// Values read are checked against the bounds in C++ (a cheap test on the
// parsed value); values written are checked against every facet by the DOM
// service, with the validator's verdict.
template <typename Base, typename Derived>
struct Restriction : Base {
  using Type = typename Base::Type;

  static std::optional<Type> Parse(std::string_view text) { return Base::Parse(text); }
  static bool IsValid(const Type& value) { return Base::IsValid(value) && WithinBounds(value); }
  static bool MeetsFacets(std::string_view text) {
    static const CFacetCheck check(Base::kBuiltin, Derived::kFacets);
    return check.Accepts(text);
  }

 private:
  struct Bounds {
    std::optional<Type> minInclusive;
    std::optional<Type> minExclusive;
    std::optional<Type> maxInclusive;
    std::optional<Type> maxExclusive;
  };

  static std::optional<Type> Bound(xmldom::EValueFacet kind) {
    std::optional<Type> bound;
    for (const SFacet& facet : Derived::kFacets) {
      if (facet.kind == kind) bound = Base::Parse(facet.value);  // the last step's bound is the tightest
    }
    return bound;
  }

  static bool WithinBounds(const Type& value) {
    if constexpr (std::totally_ordered<Type>) {
      static const Bounds bounds{
          Bound(xmldom::EValueFacet::MinInclusive), Bound(xmldom::EValueFacet::MinExclusive),
          Bound(xmldom::EValueFacet::MaxInclusive), Bound(xmldom::EValueFacet::MaxExclusive)};
      return (!bounds.minInclusive || value >= *bounds.minInclusive) &&
             (!bounds.minExclusive || value > *bounds.minExclusive) &&
             (!bounds.maxInclusive || value <= *bounds.maxInclusive) &&
             (!bounds.maxExclusive || value < *bounds.maxExclusive);
    } else {
      (void)value;
      return true;
    }
  }
};

}  // namespace ostrel::binding
