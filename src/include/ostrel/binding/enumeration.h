// SPDX-License-Identifier: MIT
// Enumeration: the codec of a generated enumeration type; QNameEnumeration:
// the codec of an enumeration of xs:QName or xs:NOTATION.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "ostrel/binding/qname.h"
#include "ostrel/binding/text_encoding.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {

// Derived (the generated type) gives kName, kExpected and kValues (the
// lexical values in the schema's order, UTF-8); E is the generated enum
// class, whose enumerators number the values from 0. A text is read after
// the white-space rule of `Base` (ParseNormalised) and matched in its value
// space: exactly for the string types, by value otherwise (an enumeration
// "1.50" of decimals accepts "1.5", one "1 2" of a list of integers accepts
// " 1  2 "). `Base` is a built-in type, a list type or a union type; a union
// that reads against the namespaces in scope makes the enumeration read so
// too (a qualified name among its values then matches only as written).
template <typename Base, typename Derived, typename E>
struct Enumeration : detail::ScopeUse<detail::kNeedsScope<Base>> {
  static_assert(
      !detail::kNeedsScope<Base> || requires { Base::kMemberEquality; },
      "the values of a list of qualified names cannot be read without the schema's declarations");
  using Type = E;
  static constexpr std::string_view kBuiltin = Base::kBuiltin;

  static std::optional<E> Parse(std::string_view text) requires(!detail::kNeedsScope<Base>) {
    return Matching(ParseNormalised<Base>(text));
  }
  static std::optional<E> Parse(std::string_view text,
                                const CNamespaceScope& scope) requires detail::kNeedsScope<Base> {
    return Matching(ParseNormalised<Base>(text, &scope));
  }
  static bool IsValid(E value) { return Index(value) < std::size(Derived::kValues); }
  // A value outside the enumeration (which IsValid refuses) is written as
  // its number, for messages.
  static std::string Format(E value) requires(!detail::kNeedsScope<Base>) { return Text(value); }
  static std::optional<std::string> Format(
      E value, const CNamespaceScope& /*scope*/) requires detail::kNeedsScope<Base> {
    return Text(value);
  }
  static std::string Describe(E value) requires detail::kNeedsScope<Base> { return Text(value); }
  static bool Equal(E a, E b) { return a == b; }

 private:
  static std::size_t Index(E value) {
    return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
  }

  static std::string Text(E value) {
    const std::size_t index = Index(value);
    if (index >= std::size(Derived::kValues)) return std::to_string(index);
    return text::NarrowFromUtf8(Derived::kValues[index]);
  }

  static std::optional<E> Matching(const std::optional<typename Base::Type>& value) {
    if (!value) return std::nullopt;
    for (std::size_t index = 0; index < std::size(Derived::kValues); ++index) {
      if (Matches(*value, index)) return static_cast<E>(index);
    }
    return std::nullopt;
  }

  static bool Matches(const typename Base::Type& value, std::size_t index) {
    const std::string_view utf8 = Derived::kValues[index];
    if constexpr (requires { Base::kMemberEquality; }) {
      return Base::Equal(value, text::NarrowFromUtf8(utf8));
    } else if constexpr (std::is_same_v<typename Base::Type, std::string>) {
      return text::IsAscii(utf8) ? value == utf8 : value == text::NarrowFromUtf8(utf8);
    } else {
      const std::optional<typename Base::Type> enumerated = ParseNormalised<Base>(text::NarrowFromUtf8(utf8));
      return enumerated && Base::Equal(value, *enumerated);
    }
  }
};

// One value of an enumeration of qualified names, as the schema's namespace
// declarations resolved it (UTF-8).
struct SQualifiedValue {
  std::string_view namespaceURI;
  std::string_view localName;
};

// Derived gives kName, kExpected, kValues (the lexical values, for messages)
// and kNames (each value resolved where the schema wrote it); `Base` is
// xs::QName or xs::NOTATION. A text is read in its element's scope and
// matched by namespace URI and local name, whatever its prefix; a value is
// written with the prefix in scope for its namespace (or one declared).
template <typename Base, typename Derived, typename E>
struct QNameEnumeration : detail::ScopeUse<true> {
  using Type = E;
  static constexpr std::string_view kBuiltin = Base::kBuiltin;

  static std::optional<E> Parse(std::string_view text, const CNamespaceScope& scope) {
    const std::optional<CQName> read = ParseNormalised<Base>(text, &scope);
    if (!read) return std::nullopt;
    for (std::size_t index = 0; index < std::size(Derived::kNames); ++index) {
      if (Name(index) == *read) return static_cast<E>(index);
    }
    return std::nullopt;
  }
  static bool IsValid(E value) { return Index(value) < std::size(Derived::kNames); }
  static std::optional<std::string> Format(E value, const CNamespaceScope& scope) {
    if (!IsValid(value)) return std::to_string(Index(value));
    return Base::Format(Name(Index(value)), scope);
  }
  static std::string Describe(E value) {
    if (!IsValid(value)) return std::to_string(Index(value));
    return Base::Describe(Name(Index(value)));
  }
  static bool Equal(E a, E b) { return a == b; }

 private:
  static std::size_t Index(E value) {
    return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
  }
  static CQName Name(std::size_t index) {
    const SQualifiedValue& name = Derived::kNames[index];
    return {text::NarrowFromUtf8(name.namespaceURI), text::NarrowFromUtf8(name.localName), {}};
  }
};

}  // namespace ostrel::binding
