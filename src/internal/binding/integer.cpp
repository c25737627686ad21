// SPDX-License-Identifier: MIT
#include "ostrel/binding/integer.h"

#include <charconv>

#include "internal/binding/number_text.h"

namespace ostrel::binding {
namespace {

// Keeps integers as canonical text, so their size is not bound to a machine type. Parse brings the
// text to that form, and the comparison relies on it; the conversions read the same text and give
// none when the value does not fit.
template <class Number>
std::optional<Number> FromText(const std::string& text) noexcept {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // An out-of-range value shows up in error, so 9223372036854775808 gives none as int64_t.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<CInteger> CInteger::Parse(std::string_view text) {
  std::optional<std::string> canonical = numbers::CanonicalInteger(text);
  if (!canonical) return std::nullopt;
  return CInteger(CanonicalText{}, std::move(*canonical));
}

std::optional<std::int64_t> CInteger::ToInt64() const noexcept { return FromText<std::int64_t>(m_sText); }

std::optional<std::uint64_t> CInteger::ToUInt64() const noexcept {
  if (IsNegative()) return std::nullopt;
  return FromText<std::uint64_t>(m_sText);
}

std::strong_ordering operator<=>(const CInteger& a, const CInteger& b) noexcept {
  return numbers::CompareCanonical(a.m_sText, b.m_sText);
}

}  // namespace ostrel::binding
