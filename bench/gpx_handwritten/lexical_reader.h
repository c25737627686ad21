// LexicalReader: the pieces of the XML Schema date and time forms.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace handwritten_binding {

// Reads a date or time form from left to right; each Read* call either
// consumes its piece and gives its value or consumes nothing and fails.
class LexicalReader {
 public:
  explicit LexicalReader(std::string_view text) : m_sText(text) {}

  bool AtEnd() const { return m_nPosition == m_sText.size(); }
  bool Skip(char expected);
  // Exactly `count` decimal digits.
  std::optional<int> ReadFixedDigits(std::size_t count);
  // "-"? followed by four or more digits, no leading zero beyond four digits,
  // and never the year 0000.
  std::optional<std::int64_t> ReadYear();
  // "." followed by one or more digits; gives the fraction's value.
  std::optional<double> ReadFraction();
  // "Z" or "+hh:mm" / "-hh:mm" (at most 14:00); gives the offset in minutes.
  std::optional<int> ReadTimeZone();

 private:
  std::string_view m_sText;
  std::size_t m_nPosition = 0;
};

// Days between 1970-01-01 and the given proleptic Gregorian date, where the
// schema years -1, -2, ... count as 0, -1, ... (there is no year 0).
std::int64_t DaysFromCivil(std::int64_t year, int month, int day);
int DaysInMonth(std::int64_t year, int month);

// Trims the white space that the schema's "collapse" facet removes.
std::string_view CollapseWhiteSpace(std::string_view text);

}  // namespace binding
