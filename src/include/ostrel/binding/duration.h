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
// and its parts; values compare in the value space, as a number of months
// and a number of seconds (P1Y == P12M, P1D == PT24H); durations that differ
// in both and disagree in sign are unordered.
class OSTREL_BINDING_API CDuration {
 public:
  // The value of `text` (surrounding white space ignored), or none. Parts of
  // more than 18 digits are refused.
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

  friend OSTREL_BINDING_API bool operator==(const CDuration& a, const CDuration& b) noexcept;
  friend OSTREL_BINDING_API std::partial_ordering operator<=>(const CDuration& a,
                                                              const CDuration& b) noexcept;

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
