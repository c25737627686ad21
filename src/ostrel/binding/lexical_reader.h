// SPDX-License-Identifier: MIT
// LexicalReader: the pieces of the XML Schema date, time and duration forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrel::binding {

// Reads a form from left to right; each Read* call either consumes its piece
// and gives its value or consumes nothing and fails.
class LexicalReader {
 public:
  explicit LexicalReader(std::string_view text) : m_sText(text) {}

  bool AtEnd() const { return m_nPosition == m_sText.size(); }
  bool Skip(char expected);
  bool Skip(std::string_view expected);
  char Peek() const { return AtEnd() ? '\0' : m_sText[m_nPosition]; }
  // Exactly `count` decimal digits.
  std::optional<int> ReadFixedDigits(std::size_t count);
  // One or more decimal digits, at most 18.
  std::optional<std::uint64_t> ReadNumber();
  // "-"? followed by four or more digits, no leading zero beyond four digits,
  // and never the year 0000.
  std::optional<std::int64_t> ReadYear();
  // "." followed by one or more digits; gives the digits without trailing zeros.
  std::optional<std::string> ReadFraction();
  // "Z" or "+hh:mm" / "-hh:mm" (at most 14:00); gives the offset in minutes.
  std::optional<int> ReadTimeZone();

 private:
  std::string_view m_sText;
  std::size_t m_nPosition = 0;
};

bool IsLeapYear(std::int64_t year) noexcept;
int DaysInMonth(std::int64_t year, int month) noexcept;

}  // namespace ostrel::binding
