// CDateTime: an xsd:dateTime value.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace handwritten_binding {

// Keeps the value's text exactly as written (so it reads back unchanged) and
// the instant it stands for. Only text in the schema's form is accepted:
// [-]YYYY-MM-DDThh:mm:ss[.fff][Z|(+|-)hh:mm], with real calendar dates.
class CDateTime {
 public:
  // The value of `text` (surrounding white space ignored), or none when it is
  // not a valid xsd:dateTime.
  static std::optional<CDateTime> Parse(std::string_view text);
  // The UTC instant `seconds` after 1970-01-01T00:00:00Z, written with "Z";
  // for instants from the year 1 on.
  static CDateTime FromUnixSeconds(std::int64_t seconds);

  const std::string& Text() const noexcept { return m_sText; }
  bool HasTimeZone() const noexcept { return m_bHasTimeZone; }
  // Seconds since 1970-01-01T00:00:00Z; a value without a time zone is
  // taken as UTC.
  double ToUnixSeconds() const noexcept { return m_dUnixSeconds; }

  // Same text, same value.
  friend bool operator==(const CDateTime& a, const CDateTime& b) { return a.m_sText == b.m_sText; }

 private:
  CDateTime(std::string text, double unixSeconds, bool hasTimeZone);

  std::string m_sText;
  double m_dUnixSeconds;
  bool m_bHasTimeZone;
};

}  // namespace binding
