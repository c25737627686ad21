/*
 * Turns xsd:dateTime text into an instant, and an instant into text. Parse walks the text once
 * from left to right with a LexicalReader, and a part that fails ends it with no value. The
 * instant is then worked out from day number, time and zone offset, and the trimmed text is stored
 * beside it. FromUnixSeconds goes the other way and writes its own text, always in UTC.
 */
#include "gpx_handwritten/date_time.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "gpx_handwritten/lexical_reader.h"

namespace handwritten_binding {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

struct TimeOfDay {
  int hour;
  int minute;
  int second;
  double fraction;
};

std::optional<TimeOfDay> ReadTimeOfDay(LexicalReader& reader) {
  const auto hour = reader.ReadFixedDigits(2);
  // Each step runs only if the one before it succeeded, so testing the last result covers the
  // whole hh:mm:ss chain.
  const auto minute = hour && reader.Skip(':') ? reader.ReadFixedDigits(2) : std::nullopt;
  const auto second = minute && reader.Skip(':') ? reader.ReadFixedDigits(2) : std::nullopt;
  if (!second) {
    return std::nullopt;
  }
  // A lone '.' yields no fraction and stays unread, so Parse then fails at its end-of-text test.
  const double fraction = reader.ReadFraction().value_or(0.0);
  // 24:00:00 is the end of the day and allowed only exactly so.
  const bool endOfDay = *hour == 24 && *minute == 0 && *second == 0 && fraction == 0.0;
  if ((*hour > 23 && !endOfDay) || *minute > 59 || *second > 59) {
    return std::nullopt;
  }
  return TimeOfDay{*hour, *minute, *second, fraction};
}

// Civil date of a day number (inverse of DaysFromCivil), for years after 0.
void CivilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
  // Moves the count to start at 0000-03-01: day 0 becomes 719468, which is era 4, year 369 of it,
  // day 306, giving 1970-01-01.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Rounds down where C++ division truncates: -1 second gives day -1, so the rest is 86399, or
  // 23:59:59 on 1969-12-31.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

CDateTime::CDateTime(std::string text, double unixSeconds, bool hasTimeZone)
    : m_sText(std::move(text)), m_dUnixSeconds(unixSeconds), m_bHasTimeZone(hasTimeZone) {}

std::optional<CDateTime> CDateTime::Parse(std::string_view text) {
  text = CollapseWhiteSpace(text);
  LexicalReader reader(text);
  const auto year = reader.ReadYear();
  const auto month = year && reader.Skip('-') ? reader.ReadFixedDigits(2) : std::nullopt;
  const auto day = month && reader.Skip('-') ? reader.ReadFixedDigits(2) : std::nullopt;
  // The month range is tested before DaysInMonth, which uses the month as an array index.
  if (!day || *month < 1 || *month > 12 || *day < 1 || *day > DaysInMonth(*year, *month) ||
      !reader.Skip('T')) {
    return std::nullopt;
  }
  const auto time = ReadTimeOfDay(reader);
  if (!time) {
    return std::nullopt;
  }
  // Keeps a missing zone apart from "Z", which reads as offset 0.
  const auto offsetMinutes = reader.AtEnd() ? std::optional<int>{} : reader.ReadTimeZone();
  const bool hasTimeZone = offsetMinutes.has_value();
  if (!reader.AtEnd()) {
    return std::nullopt;
  }
  // The offset is taken off to reach UTC: 12:00+02:00 is 10:00Z. 24:00:00 comes out as the next
  // day's midnight.
  const std::int64_t seconds = DaysFromCivil(*year, *month, *day) * kSecondsPerDay +
                               std::int64_t{time->hour} * 3600 + std::int64_t{time->minute} * 60 +
                               time->second - std::int64_t{offsetMinutes.value_or(0)} * 60;
  return CDateTime(std::string(text), static_cast<double>(seconds) + time->fraction, hasTimeZone);
}

CDateTime CDateTime::FromUnixSeconds(std::int64_t seconds) {
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  std::int64_t year = 0;
  int month = 0;
  int day = 0;
  CivilFromDays(days, year, month, day);
  char text[48];
  std::snprintf(text, sizeof text, "%04" PRId64 "-%02d-%02dT%02d:%02d:%02dZ", year, month, day,
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60));
  return {text, static_cast<double>(seconds), true};
}

}  // namespace binding
