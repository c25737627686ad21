/*
 * Reads the pieces of XML Schema date values and does the calendar arithmetic on them.
 * LexicalReader keeps one position in its text: a read that succeeds moves past what it took, and
 * one that fails leaves the position where it was, so callers can test AtEnd to catch leftover
 * text. DaysFromCivil and DaysInMonth take years in schema numbering, where 1 BCE is -1.
 */
#include "gpx_handwritten/lexical_reader.h"

namespace handwritten_binding {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The schema has no year 0: -1 is 1 BCE, which the proleptic calendar
// numbers 0.
std::int64_t AstronomicalYear(std::int64_t year) { return year < 0 ? year + 1 : year; }

bool IsLeapYear(std::int64_t year) {
  // -1 maps to 0 and -5 to -4, so both are leap years, though -4 is not.
  const std::int64_t y = AstronomicalYear(year);
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

}  // namespace

bool LexicalReader::Skip(char expected) {
  if (AtEnd() || m_sText[m_nPosition] != expected) {
    return false;
  }
  ++m_nPosition;
  return true;
}

std::optional<int> LexicalReader::ReadFixedDigits(std::size_t count) {
  // The subtraction is unsigned and relies on the position never passing the end of the text.
  if (m_sText.size() - m_nPosition < count) {
    return std::nullopt;
  }
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = m_sText[m_nPosition + i];
    if (!IsDigit(c)) {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  m_nPosition += count;
  return value;
}

std::optional<std::int64_t> LexicalReader::ReadYear() {
  // Nine digits keep every value, and any arithmetic on it, well inside 64 bits.
  constexpr std::size_t kMaxYearDigits = 9;
  const std::size_t start = m_nPosition;
  const bool negative = Skip('-');
  const std::size_t digitsStart = m_nPosition;
  std::size_t end = digitsStart;
  while (end < m_sText.size() && IsDigit(m_sText[end])) {
    ++end;
  }
  const std::size_t digits = end - digitsStart;
  // Zeros may only pad to four digits: 0044 is a year, 02024 is not.
  const bool leadingZeroBeyondFour = digits > 4 && m_sText[digitsStart] == '0';
  if (digits < 4 || digits > kMaxYearDigits || leadingZeroBeyondFour) {
    m_nPosition = start;
    return std::nullopt;
  }
  std::int64_t year = 0;
  for (std::size_t i = digitsStart; i < end; ++i) {
    year = year * 10 + (m_sText[i] - '0');
  }
  if (year == 0) {
    m_nPosition = start;
    return std::nullopt;
  }
  m_nPosition = end;
  return negative ? -year : year;
}

std::optional<double> LexicalReader::ReadFraction() {
  const std::size_t start = m_nPosition;
  if (!Skip('.')) {
    return std::nullopt;
  }
  double value = 0;
  double scale = 0.1;
  while (!AtEnd() && IsDigit(m_sText[m_nPosition])) {
    value += (m_sText[m_nPosition] - '0') * scale;
    scale /= 10;
    ++m_nPosition;
  }
  // Only the dot was read, so it is handed back.
  if (m_nPosition == start + 1) {
    m_nPosition = start;
    return std::nullopt;
  }
  return value;
}

std::optional<int> LexicalReader::ReadTimeZone() {
  if (Skip('Z')) {
    return 0;
  }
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
  // 14:00 is the widest offset, so 14:01 fails; -05:30 gives -330 minutes.
  if (!minutes || *hours > 14 || *minutes > 59 || (*hours == 14 && *minutes != 0)) {
    m_nPosition = start;
    return std::nullopt;
  }
  return sign * (*hours * 60 + *minutes);
}

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  // Counts from 0000-03-01 so that the leap day ends each 4-, 100- and
  // 400-year cycle; 719468 is the day number of 1970-01-01 on that count.
  const std::int64_t y = AstronomicalYear(year) - (month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is lowered first: -1 gives era -1 and year
  // 399 of it.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;
  // Day of a year that starts in March: April (1) begins at 31 and May (2) at 61.
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year)) {
    return 29;
  }
  return kDays[month - 1];
}

// Trims the ends only; white space inside stays and makes the reads fail. The result still views
// the caller's characters.
std::string_view CollapseWhiteSpace(std::string_view text) {
  while (!text.empty() && IsXmlSpace(text.front())) {
    text.remove_prefix(1);
  }
  while (!text.empty() && IsXmlSpace(text.back())) {
    text.remove_suffix(1);
  }
  return text;
}

}  // namespace binding
