// SPDX-License-Identifier: MIT
#include "ostrel/binding/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "number_text.h"

namespace ostrel::binding {
namespace {

// The result views the characters of the argument, which must outlive it: "3.25" gives "25" and
// "7" gives an empty view.
std::string_view FractionOf(std::string_view canonical) noexcept {
  const std::size_t dot = canonical.find('.');
  return dot == std::string_view::npos ? std::string_view() : canonical.substr(dot + 1);
}

}  // namespace

CDecimal::CDecimal(double value) {
  // Checked first because to_chars would write words such as "inf" or "nan", which are no digits
  // to store.
  if (!std::isfinite(value)) throw std::invalid_argument("a decimal cannot be a NaN or an infinity");
  // Without a precision, the fixed form is the shortest text that reads back
  // to the same double; a finite double has at most 309 digits before the
  // point and then needs no fraction, so the buffer always suffices.
  char text[512];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  m_sText =
      numbers::CanonicalDecimal(std::string_view(text, error == std::errc() ? end - text : 0)).value_or("0");
}

// Text that has no canonical form gives nullopt and does not throw. The CanonicalText tag tells
// the constructor that the string has already been through CanonicalDecimal.
std::optional<CDecimal> CDecimal::Parse(std::string_view text) {
  std::optional<std::string> canonical = numbers::CanonicalDecimal(text);
  if (!canonical) return std::nullopt;
  return CDecimal(CanonicalText{}, std::move(*canonical));
}

double CDecimal::ToDouble() const noexcept {
  double value = 0;
  // from_chars ignores the locale, so the decimal point is read the same way whatever LC_NUMERIC
  // is set to.
  std::from_chars(m_sText.data(), m_sText.data() + m_sText.size(), value);
  return value;
}

std::optional<std::int64_t> CDecimal::ToInt64() const noexcept {
  // A value with a fraction is refused, not rounded: "12.5" has one fraction digit and gives
  // nullopt.
  if (FractionDigits() != 0) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(m_sText.data(), m_sText.data() + m_sText.size(), value);
  // "9223372036854775808" is one above the largest int64_t, so from_chars reports an error and the
  // answer is nullopt.
  if (error != std::errc() || end != m_sText.data() + m_sText.size()) return std::nullopt;
  return value;
}

int CDecimal::FractionDigits() const noexcept { return static_cast<int>(FractionOf(m_sText).size()); }

// A lone zero before the point does not count: "0.05" has 0 + 2 = 2 digits, "-120.5" has 3 + 1 =
// 4, and "0" has none. Without a point, dot is npos and substr takes the whole magnitude.
int CDecimal::TotalDigits() const noexcept {
  const std::string_view magnitude = numbers::SplitSign(m_sText).magnitude;
  const std::size_t dot = magnitude.find('.');
  const std::string_view whole = magnitude.substr(0, dot);
  const int wholeDigits = whole == "0" ? 0 : static_cast<int>(whole.size());
  return wholeDigits + FractionDigits();
}

std::strong_ordering operator<=>(const CDecimal& a, const CDecimal& b) noexcept {
  return numbers::CompareCanonical(a.m_sText, b.m_sText);
}

}  // namespace ostrel::binding
