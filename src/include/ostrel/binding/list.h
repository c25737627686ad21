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

// Items separated by white space, each of type `Item`. A list of qualified
// names reads and writes each item against the namespaces in scope.
template <typename Item, typename Facets = NoFacets>
struct List : xs::CodecOf<std::vector<typename Item::Type>>, detail::ScopeUse<detail::kNeedsScope<Item>> {
  using Type = std::vector<typename Item::Type>;
  static constexpr std::string_view kBuiltin = "token";
  static constexpr std::string_view kExpected = "a list of values separated by spaces";

  static std::optional<Type> Parse(std::string_view text) requires(!detail::kNeedsScope<Item>) {
    return Items(text, nullptr);
  }
  static std::optional<Type> Parse(std::string_view text, const CNamespaceScope& scope)
      requires detail::kNeedsScope<Item> {
    return Items(text, &scope);
  }
  static bool IsValid(const Type& values) {
    for (const auto& value : values) {
      if (!Item::IsValid(value)) return false;
    }
    return detail::MeetsListFacets(values.size(), Facets::kFacets);
  }
  static bool MeetsFacets(std::string_view text) { return detail::MeetsPatterns<Facets>(text); }
  static std::string Format(const Type& values) requires(!detail::kNeedsScope<Item>) {
    std::string text;
    for (const auto& value : values) {
      if (!text.empty()) text += ' ';
      text += Item::Format(value);
    }
    return text;
  }
  static std::optional<std::string> Format(const Type& values, const CNamespaceScope& scope)
      requires detail::kNeedsScope<Item> {
    std::string text;
    for (const auto& value : values) {
      std::optional<std::string> item = Item::Format(value, scope);
      if (!item) return std::nullopt;
      if (!text.empty()) text += ' ';
      text += *item;
    }
    return text;
  }
  static std::string Describe(const Type& values) requires detail::kNeedsScope<Item> {
    std::string text;
    // Appended: "" + a temporary string meets a false -Wrestrict of g++ 12 at -O3.
    for (const auto& value : values) text.append(text.empty() ? "" : " ").append(Item::Describe(value));
    return text;
  }
  static bool Equal(const Type& a, const Type& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t index = 0; index < a.size(); ++index) {
      if (!Item::Equal(a[index], b[index])) return false;
    }
    return true;
  }

 private:
  static std::optional<Type> Items(std::string_view text, const CNamespaceScope* scope) {
    Type values;
    for (const std::string_view item : detail::ListItems(text)) {
      std::optional<typename Item::Type> value = detail::ParseIn<Item>(item, scope);
      if (!value || !Item::IsValid(*value)) return std::nullopt;
      values.push_back(std::move(*value));
    }
    return values;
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
// it decides what it means (and how two values compare). A union with
// qualified names among its members reads against the namespaces in scope,
// and a value the qualified-name member decides is kept as "{uri}local", so
// that it means the same wherever it is written again (the prefix bound to
// its namespace there; a lexical "p:local" given to be written is read in
// the scope it is written in).
template <typename Facets, typename... Members>
struct Union : xs::CodecOf<std::string>, detail::ScopeUse<(detail::kNeedsScope<Members> || ...)> {
  static constexpr bool kScoped = (detail::kNeedsScope<Members> || ...);
  static constexpr std::string_view kBuiltin = "anySimpleType";
  static constexpr std::string_view kExpected = "a value of one of the member types of the union";
  // Two values are equal as the member that reads them compares them, not
  // as texts (enumeration.h).
  static constexpr bool kMemberEquality = true;

  static std::optional<Type> Parse(std::string_view text) requires(!kScoped) {
    if (!Accepted(text)) return std::nullopt;
    return Type(text);
  }
  static std::optional<Type> Parse(std::string_view text, const CNamespaceScope& scope) requires kScoped {
    std::optional<Type> value;
    (ReadAs<Members>(text, scope, value) || ...);
    return value;
  }
  static bool IsValid(const Type& value) { return Accepted(value); }
  static bool MeetsFacets(std::string_view text) { return detail::MeetsPatterns<Facets>(text); }
  static const std::string& Format(const Type& value) requires(!kScoped) { return value; }
  static std::optional<std::string> Format(const Type& value, const CNamespaceScope& scope) requires kScoped {
    std::optional<std::string> text;
    (WriteAs<Members>(value, scope, text) || ...);
    return text;
  }
  static const std::string& Describe(const Type& value) requires kScoped { return value; }
  static bool Equal(const Type& a, const Type& b) {
    std::optional<bool> equal;
    (EqualAs<Members>(a, b, equal) || ...);
    return equal.value_or(a == b);
  }

 private:
  static bool Accepted(std::string_view text) { return ((MemberAccepts<Members>(text)) || ...); }

  // Without a scope a qualified name is read in its "{uri}local" form, or
  // taken as one where it has the lexical form of one (its prefix is
  // checked where it is written).
  static std::optional<CQName> Unscoped(std::string_view text) {
    if (std::optional<CQName> name = lexical::ClarkName(text)) return name;
    if (!lexical::IsQNameForm(text)) return std::nullopt;
    return CQName{{}, std::string(text.substr(text.find(':') + 1)), {}};
  }

  // The validator gives each member the text after the member's own
  // white-space rule, and checks its facets on that text, not on another
  // form of its value.
  template <typename Member>
  static bool MemberAccepts(std::string_view text) {
    const std::string normalised = lexical::Normalised(text, lexical::WhiteSpaceOf(Member::kBuiltin));
    if constexpr (detail::kNeedsScope<Member>) {
      const std::optional<CQName> name = Unscoped(normalised);
      return name && Member::IsValid(*name);
    } else {
      const auto value = Member::Parse(normalised);
      if (!value || !Member::IsValid(*value)) return false;
      if constexpr (requires { Member::MeetsFacets(normalised); }) return Member::MeetsFacets(normalised);
      return true;
    }
  }

  template <typename Member>
  static bool ReadAs(std::string_view text, const CNamespaceScope& scope, std::optional<Type>& out) {
    if constexpr (detail::kNeedsScope<Member>) {
      const std::string normalised = lexical::Normalised(text, lexical::WhiteSpaceOf(Member::kBuiltin));
      const std::optional<CQName> name = Member::Parse(normalised, scope);
      if (!name || !Member::IsValid(*name)) return false;
      out = Member::Describe(*name);
    } else {
      if (!MemberAccepts<Member>(text)) return false;
      out = Type(text);
    }
    return true;
  }

  template <typename Member>
  static bool WriteAs(const Type& value, const CNamespaceScope& scope, std::optional<std::string>& out) {
    if constexpr (detail::kNeedsScope<Member>) {
      std::optional<CQName> name = lexical::ClarkName(value);
      if (!name) name = Member::Parse(value, scope);
      if (!name || !Member::IsValid(*name)) return false;
      out = Member::Format(*name, scope);
      return out.has_value();
    } else {
      if (!MemberAccepts<Member>(value)) return false;
      out = value;
      return true;
    }
  }

  // A qualified name compares by namespace URI and local name in its
  // "{uri}local" form; lexical forms mean nothing without a scope, and only
  // the same text is equal then.
  template <typename Member>
  static bool EqualAs(const Type& a, const Type& b, std::optional<bool>& equal) {
    if constexpr (detail::kNeedsScope<Member>) {
      if (!MemberAccepts<Member>(a)) return false;
      const std::optional<CQName> left = lexical::ClarkName(a);
      const std::optional<CQName> right = lexical::ClarkName(b);
      equal = left && right ? *left == *right : a == b;
    } else {
      const auto left = ParseNormalised<Member>(a);
      if (!left || !Member::IsValid(*left)) return false;
      const auto right = ParseNormalised<Member>(b);
      equal = right && Member::Equal(*left, *right);
    }
    return true;
  }
};

}  // namespace ostrel::binding
