// SPDX-License-Identifier: MIT
// LexicalReader: the pieces of the XML Schema date, time and duration forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::binding {

// XML's white space: space, tab, line feed and carriage return.
inline bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Reads a form from left to right; each Read* call either consumes its piece
// and gives its value or consumes nothing and fails.
class LexicalReader {
 public:
  explicit LexicalReader(std::string_view text) : m_sText(text) {}

  bool AtEnd() const { return m_nPosition == m_sText.size(); }
  bool Skip(char expected);
  bool Skip(std::string_view expected);
  char Peek() const { return AtEnd() ? '\0' : m_sText[m_nPosition]; }
  // Passes over spaces, tabs and line breaks.
  void SkipSpace();
  // Exactly `count` decimal digits.
  std::optional<int> ReadFixedDigits(std::size_t count);
  // One or more decimal digits, at most 18.
  std::optional<std::uint64_t> ReadNumber();
  // "-"? followed by four or more digits, no leading zero beyond four digits,
  // never the year 0000, and at most 2^63 - 1 either way (as libxml2's
  // validator reads years).
  std::optional<std::int64_t> ReadYear();
  // "." followed by one or more digits; gives the digits without trailing zeros.
  std::optional<std::string> ReadFraction();
  // "Z" or "+hh:mm" / "-hh:mm" (at most 14:00); gives the offset in minutes.
  std::optional<int> ReadTimeZone();

 private:
  std::string_view m_sText;
  std::size_t m_nPosition = 0;
};

// The leap years of the Gregorian rule, applied to the year as written:
// -0004 is one, -0001 is not (as libxml2's validator counts them; the
// proleptic calendar would number -0001 as the year 0, a leap year).
bool IsLeapYear(std::int64_t year) noexcept;
int DaysInMonth(std::int64_t year, int month) noexcept;

}  // namespace ostrel::binding
