// SPDX-License-Identifier: MIT
#include "ostrel/binding/decimal.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "internal/binding/lexical_reader.h"

namespace ostrel::binding {
namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
}  // namespace

CDecimal::CDecimal(double value) {
  if (!std::isfinite(value)) throw std::invalid_argument("a decimal cannot be a NaN or an infinity");
  // Without a precision, the fixed form is the shortest text that reads back
  // to the same double; a finite double has at most 309 digits before the
  // point and then needs no fraction, so the buffer always suffices.
  char text[512];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
  *this = Parse(std::string_view(text, error == std::errc() ? static_cast<std::size_t>(end - text) : 0))
              .value_or(CDecimal());
}

// One pass over the text: its sign, digits before and after the point, and
// where the canonical form starts and ends. A text that is canonical already
// (most are) is kept as it is.
std::optional<CDecimal> CDecimal::Parse(std::string_view text, int* writtenDigits) {
  const char* begin = text.data();
  const char* end = begin + text.size();
  while (begin < end && IsSpace(*begin)) ++begin;
  while (end > begin && IsSpace(end[-1])) --end;
  const char* at = begin;
  const bool signed_ = at < end && (*at == '+' || *at == '-');
  const bool negative = signed_ && *at == '-';
  if (signed_) ++at;
  if (signed_ && at == end && end != text.data() + text.size()) {
    // A sign with white space after it and nothing else ("- ") is 0 to
    // libxml2's validator, though the sign alone is no decimal.
    if (writtenDigits != nullptr) *writtenDigits = 0;
    return CDecimal();
  }
  const char* const wholeBegin = at;
  while (at < end && IsDigit(*at)) ++at;
  const char* const wholeEnd = at;
  const bool point = at < end && *at == '.';
  if (point) ++at;
  const char* const fractionBegin = at;
  while (at < end && IsDigit(*at)) ++at;
  const char* const fractionEnd = at;
  if (at != end || (wholeBegin == wholeEnd && fractionBegin == fractionEnd)) return std::nullopt;
  const char* significant = wholeBegin;
  while (significant < wholeEnd && *significant == '0') ++significant;
  const char* last = fractionEnd;
  while (last > fractionBegin && last[-1] == '0') --last;
  if (writtenDigits != nullptr)
    *writtenDigits = static_cast<int>((wholeEnd - significant) + (fractionEnd - fractionBegin));
  const bool zeroWhole = significant == wholeEnd;
  if (zeroWhole && last == fractionBegin) return CDecimal();
  const int wholeDigits = zeroWhole ? 1 : static_cast<int>(wholeEnd - significant);
  const int fractionDigits = static_cast<int>(last - fractionBegin);
  const bool wholeAsWritten = zeroWhole ? wholeEnd - wholeBegin == 1 : significant == wholeBegin;
  const bool canonical =
      (!signed_ || negative) && wholeAsWritten && last == fractionEnd && point == (fractionDigits > 0);
  if (canonical) return CDecimal(std::string(begin, end), wholeDigits, fractionDigits);
  std::string canonicalText;
  canonicalText.reserve(static_cast<std::size_t>(wholeDigits + fractionDigits + 2));
  if (negative) canonicalText += '-';
  if (zeroWhole) {
    canonicalText += '0';
  } else {
    canonicalText.append(significant, wholeEnd);
  }
  if (fractionDigits > 0) canonicalText.append(1, '.').append(fractionBegin, last);
  return CDecimal(std::move(canonicalText), wholeDigits, fractionDigits);
}

double CDecimal::ToDouble() const noexcept {
  double value = 0;
  std::from_chars(m_sText.data(), m_sText.data() + m_sText.size(), value);
  return value;
}

std::optional<std::int64_t> CDecimal::ToInt64() const noexcept {
  if (m_nFractionDigits != 0) return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(m_sText.data(), m_sText.data() + m_sText.size(), value);
  if (error != std::errc() || end != m_sText.data() + m_sText.size()) return std::nullopt;
  return value;
}

}  // namespace ostrel::binding
