// SPDX-License-Identifier: MIT
// Enumeration: the codec of a generated enumeration type.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "ostrel/binding/text_encoding.h"
#include "ostrel/binding/xs.h"

namespace ostrel::binding {

// Derived (the generated type) gives kName, kExpected and kValues (the
// lexical values in the schema's order, UTF-8); E is the generated enum
// class, whose enumerators number the values from 0. A text is read after
// the white-space rule of `Base` (ParseNormalised) and matched in its value
// space: exactly for the string types, by value otherwise (an enumeration
// "1.50" of decimals accepts "1.5").
template <typename Base, typename Derived, typename E>
struct Enumeration {
  using Type = E;
  static constexpr std::string_view kBuiltin = Base::kBuiltin;

  static std::optional<E> Parse(std::string_view text) {
    const std::optional<typename Base::Type> value = ParseNormalised<Base>(text);
    if (!value) return std::nullopt;
    for (std::size_t index = 0; index < std::size(Derived::kValues); ++index) {
      if (Matches(*value, index)) return static_cast<E>(index);
    }
    return std::nullopt;
  }
  static bool IsValid(E value) { return Index(value) < std::size(Derived::kValues); }
  // A value outside the enumeration (which IsValid refuses) is written as
  // its number, for messages.
  static std::string Format(E value) {
    const std::size_t index = Index(value);
    if (index >= std::size(Derived::kValues)) return std::to_string(index);
    return text::NarrowFromUtf8(Derived::kValues[index]);
  }
  static bool Equal(E a, E b) { return a == b; }

 private:
  static std::size_t Index(E value) {
    return static_cast<std::size_t>(static_cast<std::underlying_type_t<E>>(value));
  }

  static bool Matches(const typename Base::Type& value, std::size_t index) {
    const std::string_view utf8 = Derived::kValues[index];
    if constexpr (std::is_same_v<typename Base::Type, std::string>) {
      return text::IsAscii(utf8) ? value == utf8 : value == text::NarrowFromUtf8(utf8);
    } else {
      const std::optional<typename Base::Type> enumerated = ParseNormalised<Base>(text::NarrowFromUtf8(utf8));
      return enumerated && Base::Equal(value, *enumerated);
    }
  }
};

}  // namespace ostrel::binding
