// SPDX-License-Identifier: MIT
// The pieces of the XML Schema number forms, shared by the exact number
// types and the codecs.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::binding::numbers {

// Trims the white space that the schema's "collapse" facet removes at the
// ends of a value (a number has none inside).
std::string_view Trimmed(std::string_view text) noexcept;

bool AllDigits(std::string_view text) noexcept;

struct SignedText {
  bool negative;
  std::string_view magnitude;
};
SignedText SplitSign(std::string_view text) noexcept;

// The canonical text of "[+|-]digits[.digits]" (at least one digit), or none.
std::optional<std::string> CanonicalDecimal(std::string_view text);
// The canonical text of "[+|-]digits", or none.
std::optional<std::string> CanonicalInteger(std::string_view text);

// Orders two canonical decimal (or integer) texts by value.
std::strong_ordering CompareCanonical(std::string_view a, std::string_view b) noexcept;

}  // namespace ostrel::binding::numbers
