// SPDX-License-Identifier: MIT
#include "internal/binding/lexical_reader.h"

#include <limits>

namespace ostrel::binding {
namespace {

// Takes date, time and duration text apart from left to right, with the position as the only state
// that changes. A read that fails leaves the position where it was, so the caller can try another
// form at the same place. Reads made of several pieces move through Skip and ReadFixedDigits and
// therefore put the saved start back on failure. The calendar functions at the end hold no state.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool LexicalReader::Skip(char expected) {
  if (AtEnd() || m_sText[m_nPosition] != expected) return false;
  ++m_nPosition;
  return true;
}

bool LexicalReader::Skip(std::string_view expected) {
  // Near the end substr gives a shorter piece, which then compares unequal.
  if (m_sText.substr(m_nPosition, expected.size()) != expected) return false;
  m_nPosition += expected.size();
  return true;
}

void LexicalReader::SkipSpace() {
  while (!AtEnd() && IsSpace(Peek())) ++m_nPosition;
}

std::optional<int> LexicalReader::ReadFixedDigits(std::size_t count) {
  // The position never passes the end, so this subtraction cannot wrap.
  if (m_sText.size() - m_nPosition < count) return std::nullopt;
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = m_sText[m_nPosition + i];
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  m_nPosition += count;
  return value;
}

std::optional<std::uint64_t> LexicalReader::ReadNumber() {
  constexpr std::size_t kMaxDigits = 18;
  std::size_t end = m_nPosition;
  std::uint64_t value = 0;
  while (end < m_sText.size() && IsDigit(m_sText[end])) {
    value = value * 10 + static_cast<std::uint64_t>(m_sText[end] - '0');
    ++end;
  }
  // A longer run may have wrapped value, which is unsigned and dropped here; 18 digits always fit.
  // Leading zeros count towards the limit.
  if (end == m_nPosition || end - m_nPosition > kMaxDigits) return std::nullopt;
  m_nPosition = end;
  return value;
}

std::optional<std::int64_t> LexicalReader::ReadYear() {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  const std::size_t start = m_nPosition;
  const bool negative = Skip('-');
  const std::size_t digitsStart = m_nPosition;
  std::size_t end = digitsStart;
  std::int64_t year = 0;
  bool fits = true;
  for (; end < m_sText.size() && IsDigit(m_sText[end]); ++end) {
    const int digit = m_sText[end] - '0';
    // Tested before multiplying, since signed overflow is undefined. The loop goes on after a
    // misfit so that the whole run of digits is still counted.
    fits = fits && year <= (kMax - digit) / 10;
    if (fits) year = year * 10 + digit;
  }
  const std::size_t digits = end - digitsStart;
  const bool leadingZeroBeyondFour = digits > 4 && m_sText[digitsStart] == '0';
  if (digits < 4 || leadingZeroBeyondFour || !fits || year == 0) {
    m_nPosition = start;
    return std::nullopt;
  }
  m_nPosition = end;
  return negative ? -year : year;
}

std::optional<std::string> LexicalReader::ReadFraction() {
  const std::size_t start = m_nPosition;
  if (!Skip('.')) return std::nullopt;
  while (!AtEnd() && IsDigit(m_sText[m_nPosition])) ++m_nPosition;
  if (m_nPosition == start + 1) {
    m_nPosition = start;
    return std::nullopt;
  }
  // ".500" gives "5" and ".000" gives an empty string, which is a success and differs from none.
  std::string_view digits = m_sText.substr(start + 1, m_nPosition - start - 1);
  while (!digits.empty() && digits.back() == '0') digits.remove_suffix(1);
  return std::string(digits);
}

std::optional<int> LexicalReader::ReadTimeZone() {
  if (Skip('Z')) return 0;
  const std::size_t start = m_nPosition;
  int sign = 0;
  if (Skip('+')) {
    sign = 1;
  } else if (Skip('-')) {
    sign = -1;
  } else {
    return std::nullopt;
  }
  const auto hours = ReadFixedDigits(2);
  const bool colon = hours && Skip(':');
  const auto minutes = colon ? ReadFixedDigits(2) : std::nullopt;
  // minutes is set only if the hours and the colon were read, so testing it first makes *hours
  // valid.
  if (!minutes || *hours > 14 || *minutes > 59 || (*hours == 14 && *minutes != 0)) {
    m_nPosition = start;
    return std::nullopt;
  }
  // "-05:30" gives -(5 * 60 + 30) = -330.
  return sign * (*hours * 60 + *minutes);
}

bool IsLeapYear(std::int64_t year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) noexcept {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) return 29;
  // The month must be 1 to 12; it is not checked here.
  return kDays[month - 1];
}

}  // namespace ostrel::binding
