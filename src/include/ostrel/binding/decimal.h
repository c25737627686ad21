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
  CDecimal(Integer value)  // NOLINT(google-explicit-constructor)
      : m_sText(std::to_string(value)),
        m_nWholeDigits(static_cast<int>(m_sText.size()) - (value < 0 ? 1 : 0)) {}
  // The shortest decimal that reads back as `value`; a NaN or an infinity,
  // which no decimal is, raises std::invalid_argument.
  CDecimal(double value);  // NOLINT(google-explicit-constructor)

  // The value of an xs:decimal text (surrounding white space ignored), or
  // none: "[+|-]digits[.digits]" with at least one digit, no exponent; as
  // libxml2's validator reads it, a sign with white space after it and
  // nothing else is 0.
  // `writtenDigits`, when given, gets the digits as written, leading zeros
  // before the point left out (what libxml2's validator counts).
  static std::optional<CDecimal> Parse(std::string_view text, int* writtenDigits = nullptr);

  const std::string& Text() const noexcept { return m_sText; }
  // The nearest double.
  double ToDouble() const noexcept;
  // The value when it is a whole number within 64 bits.
  std::optional<std::int64_t> ToInt64() const noexcept;
  bool IsNegative() const noexcept { return m_sText.front() == '-'; }
  // Digits of the canonical text: after the point, and in all (a lone "0"
  // before the point not counted).
  int FractionDigits() const noexcept { return m_nFractionDigits; }
  int TotalDigits() const noexcept {
    const bool loneZero = m_nWholeDigits == 1 && m_sText[IsNegative() ? 1 : 0] == '0';
    return (loneZero ? 0 : m_nWholeDigits) + m_nFractionDigits;
  }

  friend bool operator==(const CDecimal& a, const CDecimal& b) noexcept { return a.m_sText == b.m_sText; }
  // Signs first, then the digits before the point, then the text: with no
  // leading or trailing zeros, text order is value order.
  friend std::strong_ordering operator<=>(const CDecimal& a, const CDecimal& b) noexcept {
    const bool negative = a.IsNegative();
    if (negative != b.IsNegative())
      return negative ? std::strong_ordering::less : std::strong_ordering::greater;
    std::strong_ordering order = a.m_nWholeDigits <=> b.m_nWholeDigits;
    if (order == 0) order = a.m_sText.compare(b.m_sText) <=> 0;
    return negative ? 0 <=> order : order;
  }

 private:
  CDecimal(std::string text, int wholeDigits, int fractionDigits)
      : m_sText(std::move(text)), m_nWholeDigits(wholeDigits), m_nFractionDigits(fractionDigits) {}

  // The layout of the canonical text, so that comparisons and digit counts
  // need no scan: digits before the point ("0" counts one) and after it.
  std::string m_sText;
  int m_nWholeDigits = 1;
  int m_nFractionDigits = 0;
};

}  // namespace ostrel::binding
