// SPDX-License-Identifier: MIT
// CDecimal: an exact xs:decimal.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/binding/export.h"

namespace ostrel::binding {

// An xs:decimal of any size, exact: no binary rounding ever touches it
// (payment amounts of 18 digits keep every digit). Values compare in the
// value space: 1.50 == 1.5, -0 == 0. The value is kept in its canonical text
// ("-12.5", "0", "1000"): no plus sign, no leading zeros before the point
// but one, no trailing zeros after it, no point without a fraction.
class OSTREL_BINDING_API CDecimal {
 public:
  CDecimal() : m_sText(1, '0') {}
  template <std::integral Integer>
  CDecimal(Integer value) : m_sText(std::to_string(value)) {}  // NOLINT(google-explicit-constructor)
  // The shortest decimal that reads back as `value`; a NaN or an infinity,
  // which no decimal is, raises std::invalid_argument.
  CDecimal(double value);  // NOLINT(google-explicit-constructor)

  // The value of an xs:decimal text (surrounding white space ignored), or
  // none: "[+|-]digits[.digits]" with at least one digit, no exponent.
  static std::optional<CDecimal> Parse(std::string_view text);

  const std::string& Text() const noexcept { return m_sText; }
  // The nearest double.
  double ToDouble() const noexcept;
  // The value when it is a whole number within 64 bits.
  std::optional<std::int64_t> ToInt64() const noexcept;
  bool IsNegative() const noexcept { return m_sText.front() == '-'; }
  // Digits of the canonical text: after the point, and in all (a lone "0"
  // before the point not counted).
  int FractionDigits() const noexcept;
  int TotalDigits() const noexcept;

  friend bool operator==(const CDecimal& a, const CDecimal& b) noexcept { return a.m_sText == b.m_sText; }
  friend OSTREL_BINDING_API std::strong_ordering operator<=>(const CDecimal& a, const CDecimal& b) noexcept;

 private:
  struct CanonicalText {};
  CDecimal(CanonicalText, std::string text) : m_sText(std::move(text)) {}

  std::string m_sText;
};

}  // namespace ostrel::binding
