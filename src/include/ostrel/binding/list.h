// SPDX-License-Identifier: MIT
// List: the codec of a list type; Union: the codec of a union type.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/binding/facet_check.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {

// The facets a list or union type may carry (SFacet[]); none by default.
struct NoFacets {
  static constexpr std::span<const SFacet> kFacets{};
};

namespace detail {

OSTREL_BINDING_API std::vector<std::string_view> ListItems(std::string_view text);
// Length facets count the items of a list; patterns see the whole text.
OSTREL_BINDING_API bool MeetsListFacets(std::size_t items, std::span<const SFacet> facets);
OSTREL_BINDING_API std::vector<SFacet> PatternsOf(std::span<const SFacet> facets);

// The patterns of a list or union type, checked on its whole text; true
// when it has none.
template <typename Facets>
bool MeetsPatterns(std::string_view text) {
  static const std::vector<SFacet> patterns = PatternsOf(Facets::kFacets);
  if (patterns.empty()) return true;
  static const CFacetCheck check("token", patterns);
  return check.Accepts(text);
}

}  // namespace detail

// Items separated by white space, each of type `Item`.
template <typename Item, typename Facets = NoFacets>
struct List : xs::CodecOf<std::vector<typename Item::Type>> {
  using Type = std::vector<typename Item::Type>;
  static constexpr std::string_view kBuiltin = "token";
  static constexpr std::string_view kExpected = "a list of values separated by spaces";

  static std::optional<Type> Parse(std::string_view text) {
    Type values;
    for (const std::string_view item : detail::ListItems(text)) {
      std::optional<typename Item::Type> value = Item::Parse(item);
      if (!value || !Item::IsValid(*value)) return std::nullopt;
      values.push_back(std::move(*value));
    }
    return values;
  }
  static bool IsValid(const Type& values) {
    for (const auto& value : values) {
      if (!Item::IsValid(value)) return false;
    }
    return detail::MeetsListFacets(values.size(), Facets::kFacets);
  }
  static bool MeetsFacets(std::string_view text) { return detail::MeetsPatterns<Facets>(text); }
  static std::string Format(const Type& values) {
    std::string text;
    for (const auto& value : values) {
      if (!text.empty()) text += ' ';
      text += Item::Format(value);
    }
    return text;
  }
  static bool Equal(const Type& a, const Type& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
      if (!Item::Equal(a[index], b[index])) return false;
    }
    return true;
  }
};

// The list types of XML Schema's own: named so that the facets of their
// restrictions are checked as a list's (length facets count items).
template <typename Item, FixedName Builtin>
struct BuiltinList : List<Item> {
  static constexpr std::string_view kBuiltin = Builtin.View();
};

using IDREFS = BuiltinList<xs::IDREF, "IDREFS">;
using ENTITIES = BuiltinList<xs::ENTITY, "ENTITIES">;
using NMTOKENS = BuiltinList<xs::NMTOKEN, "NMTOKENS">;

// A value of any of `Members`, kept as its text: the first member that reads
// it decides what it means (and how two values compare).
template <typename Facets, typename... Members>
struct Union : xs::CodecOf<std::string> {
  static constexpr std::string_view kBuiltin = "anySimpleType";
  static constexpr std::string_view kExpected = "a value of one of the member types of the union";

  static std::optional<Type> Parse(std::string_view text) {
    if (!Accepted(text)) return std::nullopt;
    return Type(text);
  }
  static bool IsValid(const Type& value) { return Accepted(value); }
  static bool MeetsFacets(std::string_view text) { return detail::MeetsPatterns<Facets>(text); }
  static const std::string& Format(const Type& value) { return value; }
  static bool Equal(const Type& a, const Type& b) {
    std::optional<bool> equal;
    (EqualAs<Members>(a, b, equal) || ...);
    return equal.value_or(a == b);
  }

 private:
  static bool Accepted(std::string_view text) { return ((MemberAccepts<Members>(text)) || ...); }
  // The validator gives each member the text after the member's own
  // white-space rule, and checks its facets on that text, not on another
  // form of its value.
  template <typename Member>
  static bool MemberAccepts(std::string_view text) {
    const std::string normalised = lexical::Normalised(text, lexical::WhiteSpaceOf(Member::kBuiltin));
    const auto value = Member::Parse(normalised);
    if (!value || !Member::IsValid(*value)) return false;
    if constexpr (requires { Member::MeetsFacets(normalised); }) return Member::MeetsFacets(normalised);
    return true;
  }
  template <typename Member>
  static bool EqualAs(const Type& a, const Type& b, std::optional<bool>& equal) {
    const auto left = ParseNormalised<Member>(a);
    if (!left || !Member::IsValid(*left)) return false;
    const auto right = ParseNormalised<Member>(b);
    equal = right && Member::Equal(*left, *right);
    return true;
  }
};

}  // namespace ostrel::binding
