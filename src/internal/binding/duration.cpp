// SPDX-License-Identifier: MIT
#include "ostrel/binding/duration.h"

#include <limits>

#include "internal/binding/lexical_reader.h"
#include "internal/binding/validator_order.h"

namespace ostrel::binding {
namespace {

constexpr std::uint64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::string_view kDesignators = "YMDHMS";
constexpr std::size_t kFirstTimePart = 3;
constexpr std::size_t kSecondsPart = 5;

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
// The totals libxml2's validator keeps of a duration, each within 2^63 - 1:
// months, and days with the seconds of the hours, minutes and seconds carried
// into them.
struct Totals {
  std::uint64_t months = 0;
  std::uint64_t days = 0;
  std::uint64_t seconds = 0;

  // Adds part `index` (of kDesignators) of value `number`; false when a
  // total would pass 2^63 - 1.
  bool Add(std::size_t index, std::uint64_t number) {
    constexpr std::uint64_t kUnits[] = {0, 0, 1, 24, 24 * 60, 24 * 60 * 60};
    constexpr std::uint64_t kSecondsOfUnit[] = {0, 0, 0, 3600, 60, 1};
    if (index == 0) {
      if (number > kMax / 12) return false;
      months = number * 12;
      return true;
    }
    if (index == 1) {
      if (months > kMax - number) return false;
      months += number;
      return true;
    }
    const std::uint64_t whole = number / kUnits[index];
    if (days > kMax - whole) return false;
    days += whole;
    seconds += number % kUnits[index] * kSecondsOfUnit[index];
    return true;
  }
  bool CarrySeconds() {
    const std::uint64_t whole = seconds / 86400;
    if (days > kMax - whole) return false;
    days += whole;
    return true;
  }
};

// One "n[.n]X" part from `at`: its whole number (at most 2^63 - 1), the
// digits of its fraction, and whether it had a point.
struct Part {
  std::uint64_t whole = 0;
  std::string fraction;
  bool pointed = false;
  bool digits = false;
};

bool ReadPart(std::string_view text, std::size_t& at, Part& part) {
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    const auto digit = static_cast<std::uint64_t>(text[at] - '0');
    if (part.whole > (kMax - digit) / 10) return false;
    part.whole = part.whole * 10 + digit;
    part.digits = true;
  }
  if (at < text.size() && text[at] == '.') {
    part.pointed = true;
    for (++at; at < text.size() && IsDigit(text[at]); ++at) {
      part.fraction += text[at];
      part.digits = true;
    }
  }
  while (!part.fraction.empty() && part.fraction.back() == '0') part.fraction.pop_back();
  return true;
}

}  // namespace

// As libxml2's validator reads a duration: white space before it but not
// after, the parts in their order, the time parts after "T", a fraction
// (even a bare point, "PT1.S") on the seconds only.
std::optional<CDuration> CDuration::Parse(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  CDuration duration;
  duration.m_sText = std::string(text);
  std::size_t at = 0;
  duration.m_bNegative = at < text.size() && text[at] == '-';
  if (duration.m_bNegative) ++at;
  if (at >= text.size() || text[at++] != 'P' || at == text.size()) return std::nullopt;
  std::uint64_t* const fields[] = {&duration.m_nYears, &duration.m_nMonths,  &duration.m_nDays,
                                   &duration.m_nHours, &duration.m_nMinutes, &duration.m_nSeconds};
  Totals totals;
  std::size_t index = 0;
  while (at < text.size()) {
    if (index == kDesignators.size()) return std::nullopt;
    if (text[at] == 'T') {
      if (index > kFirstTimePart) return std::nullopt;
      ++at;
      index = kFirstTimePart;
    } else if (index == kFirstTimePart) {
      return std::nullopt;
    }
    Part part;
    if (!ReadPart(text, at, part)) return std::nullopt;
    while (at >= text.size() || text[at] != kDesignators[index]) {
      ++index;
      if (index == kFirstTimePart || index == kDesignators.size()) return std::nullopt;
    }
    ++at;
    if (!part.digits || (part.pointed && index != kSecondsPart) || !totals.Add(index, part.whole)) {
      return std::nullopt;
    }
    *fields[index] = part.whole;
    if (index == kSecondsPart) duration.m_sFraction = std::move(part.fraction);
    ++index;
  }
  if (!totals.CarrySeconds()) return std::nullopt;
  return duration;
}

bool operator==(const CDuration& a, const CDuration& b) { return a.m_sText == b.m_sText || (a <=> b) == 0; }

std::partial_ordering operator<=>(const CDuration& a, const CDuration& b) {
  return ValidatorOrder("duration", a.m_sText, b.m_sText);
}

}  // namespace ostrel::binding
