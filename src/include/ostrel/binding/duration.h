// SPDX-License-Identifier: MIT
// CDuration: an xs:duration.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ostrel/binding/export.h"

namespace ostrel::binding {

// "[-]PnYnMnDTnHnMn[.n]S" with at least one part. Keeps its text as written
// and its parts; values compare in the value space as libxml2's validator
// compares them (through the DOM service): as months and days with seconds
// (P1Y == P12M, P1D == PT24H), a month counting 28 to 31 days, so that
// P27D < P1M < P32D while P1M and P30D are unordered.
class OSTREL_BINDING_API CDuration {
 public:
  // The value of `text` as libxml2's validator reads it, or none: white
  // space before it but not after, a fraction (even a bare point, "PT1.S")
  // on the seconds only, and every part and the totals of months and days
  // within 2^63 - 1. The text kept has no white space.
  static std::optional<CDuration> Parse(std::string_view text);

  const std::string& Text() const noexcept { return m_sText; }
  bool IsNegative() const noexcept { return m_bNegative; }
  std::uint64_t Years() const noexcept { return m_nYears; }
  std::uint64_t Months() const noexcept { return m_nMonths; }
  std::uint64_t Days() const noexcept { return m_nDays; }
  std::uint64_t Hours() const noexcept { return m_nHours; }
  std::uint64_t Minutes() const noexcept { return m_nMinutes; }
  std::uint64_t Seconds() const noexcept { return m_nSeconds; }
  // Digits of the seconds after the point, without trailing zeros.
  const std::string& SecondFraction() const noexcept { return m_sFraction; }

  friend OSTREL_BINDING_API bool operator==(const CDuration& a, const CDuration& b);
  friend OSTREL_BINDING_API std::partial_ordering operator<=>(const CDuration& a, const CDuration& b);

 private:
  CDuration() = default;

  std::string m_sText;
  bool m_bNegative = false;
  std::uint64_t m_nYears = 0;
  std::uint64_t m_nMonths = 0;
  std::uint64_t m_nDays = 0;
  std::uint64_t m_nHours = 0;
  std::uint64_t m_nMinutes = 0;
  std::uint64_t m_nSeconds = 0;
  std::string m_sFraction;
};

}  // namespace ostrel::binding
