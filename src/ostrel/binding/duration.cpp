// SPDX-License-Identifier: MIT
#include "ostrel/binding/duration.h"

#include <limits>

#include "lexical_reader.h"
#include "number_text.h"

namespace ostrel::binding {
namespace {

// A signed total in the value space: a magnitude that did not overflow.
struct Total {
  // False whenever the whole total is zero, so "-P0M" and "P0M" compare as equal.
  bool negative;
  std::uint64_t magnitude;
  // False when a product or sum left 64 bits. The magnitude is then only a partial sum, and
  // operator<=> does not use it.
  bool exact;
};

// Tests before it multiplies and before it adds, so nothing wraps and a failing call leaves
// `total` as it was. The test for a zero part also keeps the division defined.
bool Accumulate(std::uint64_t& total, std::uint64_t part, std::uint64_t unit) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  if (part != 0 && unit > kMax / part) return false;
  if (total > kMax - part * unit) return false;
  total += part * unit;
  return true;
}

// "P1Y2M" gives 1 * 12 + 2 = 14 months.
Total MonthsOf(const CDuration& d) {
  std::uint64_t months = 0;
  const bool exact = Accumulate(months, d.Years(), 12) && Accumulate(months, d.Months(), 1);
  return {d.IsNegative() && months != 0, months, exact};
}

Total SecondsOf(const CDuration& d) {
  std::uint64_t seconds = 0;
  const bool exact = Accumulate(seconds, d.Days(), 86400) && Accumulate(seconds, d.Hours(), 3600) &&
                     Accumulate(seconds, d.Minutes(), 60) && Accumulate(seconds, d.Seconds(), 1);
  // The fraction counts for the sign: "-PT0.5S" has magnitude 0 but is still below zero.
  return {d.IsNegative() && (seconds != 0 || !d.SecondFraction().empty()), seconds, exact};
}

std::strong_ordering CompareTotals(const Total& a, const Total& b, std::string_view fractionA,
                                   std::string_view fractionB) {
  if (a.negative != b.negative)
    return a.negative ? std::strong_ordering::less : std::strong_ordering::greater;
  std::strong_ordering magnitude = a.magnitude <=> b.magnitude;
  // Fractions carry no trailing zeros, so text order is value order: "25" sorts before "5" as .25
  // is below .5.
  if (magnitude == 0) magnitude = fractionA.compare(fractionB) <=> 0;
  // Of two negative totals the one with the larger magnitude is the smaller.
  return a.negative ? 0 <=> magnitude : magnitude;
}

// One "nX" part: the number, when the designator `unit` follows it.
void ReadPart(LexicalReader& reader, char unit, std::uint64_t& value, bool& any) {
  // Reads on a copy: when "5M" is tried for 'Y', the reader stays before the 5 and the next call
  // can take it as months.
  LexicalReader lookahead = reader;
  const auto number = lookahead.ReadNumber();
  if (!number || !lookahead.Skip(unit)) return;  // the part is absent
  reader = lookahead;
  value = *number;
  any = true;
}

}  // namespace

std::optional<CDuration> CDuration::Parse(std::string_view text) {
  text = numbers::Trimmed(text);
  LexicalReader reader(text);
  CDuration duration;
  duration.m_sText = std::string(text);
  duration.m_bNegative = reader.Skip('-');
  if (!reader.Skip('P')) return std::nullopt;
  bool any = false;
  ReadPart(reader, 'Y', duration.m_nYears, any);
  ReadPart(reader, 'M', duration.m_nMonths, any);
  ReadPart(reader, 'D', duration.m_nDays, any);
  if (reader.Skip('T')) {
    bool anyTime = false;
    ReadPart(reader, 'H', duration.m_nHours, anyTime);
    ReadPart(reader, 'M', duration.m_nMinutes, anyTime);
    // Seconds may be written as a fraction alone (".5S"), as the validator reads them.
    LexicalReader seconds = reader;
    // None for ".5S", but also for more than 18 digits; in that case no point follows the position
    // and the part is refused.
    const auto whole = seconds.ReadNumber();
    const bool pointed = seconds.Peek() == '.';
    const auto fraction = pointed ? seconds.ReadFraction() : std::optional<std::string>("");
    if ((whole || pointed) && fraction && seconds.Skip('S')) {
      reader = seconds;
      duration.m_nSeconds = whole.value_or(0);
      duration.m_sFraction = *fraction;
      anyTime = true;
    }
    // A 'T' needs at least one time part after it, so "P1DT" is refused.
    if (!anyTime) return std::nullopt;
    any = true;
  }
  // Parts out of order end up here as unread text: "P1M2Y" leaves "2Y".
  if (!any || !reader.AtEnd()) return std::nullopt;
  return duration;
}

// Durations that cannot be ordered are not equal either, since unordered compared with 0 is false.
bool operator==(const CDuration& a, const CDuration& b) noexcept { return (a <=> b) == 0; }

// Months and seconds are compared apart, because a month has no fixed number of days. "P1Y" equals
// "P12M", while "P1M" against "P30D" is greater in months and less in seconds, hence unordered.
std::partial_ordering operator<=>(const CDuration& a, const CDuration& b) noexcept {
  const Total monthsA = MonthsOf(a);
  const Total monthsB = MonthsOf(b);
  const Total secondsA = SecondsOf(a);
  const Total secondsB = SecondsOf(b);
  // Without exact totals only the same trimmed text counts as equal.
  if (!monthsA.exact || !monthsB.exact || !secondsA.exact || !secondsB.exact) {
    return a.m_sText == b.m_sText ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
  }
  const std::strong_ordering months = CompareTotals(monthsA, monthsB, {}, {});
  const std::strong_ordering seconds = CompareTotals(secondsA, secondsB, a.m_sFraction, b.m_sFraction);
  if (months == 0) return seconds;
  if (seconds == 0 || seconds == months) return months;
  return std::partial_ordering::unordered;
}

}  // namespace ostrel::binding
