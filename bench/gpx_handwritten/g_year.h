// CGYear: an xsd:gYear value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace handwritten_binding {

// A year of the Gregorian calendar, [-]YYYY with an optional time zone. The
// text is kept as written so that it reads back unchanged.
class CGYear {
 public:
  // The value of `text` (surrounding white space ignored), or none.
  static std::optional<CGYear> Parse(std::string_view text);
  // The year without a time zone; none for the year 0, which the type lacks.
  static std::optional<CGYear> FromYear(std::int64_t year);

  const std::string& Text() const noexcept { return m_sText; }
  std::int64_t Year() const noexcept { return m_nYear; }

  friend bool operator==(const CGYear& a, const CGYear& b) { return a.m_sText == b.m_sText; }

 private:
  CGYear(std::string text, std::int64_t year);

  std::string m_sText;
  std::int64_t m_nYear;
};

}  // namespace binding
