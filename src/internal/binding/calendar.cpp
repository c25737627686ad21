// SPDX-License-Identifier: MIT
#include "ostrel/binding/calendar.h"

#include <cinttypes>
#include <cstdio>
#include <utility>

#include "internal/binding/lexical_reader.h"
#include "internal/binding/validator_order.h"

namespace ostrel::binding::calendar {
namespace {

// Reads and writes the text forms of the XML Schema date and time types, and converts their fields
// to and from seconds since 1970. Parse lets ReadForm pick the parts of a form; the part readers
// move one shared LexicalReader forward and fill one set of fields, and an optional time zone
// follows. Format writes the same parts back through AppendForm. Compare works on the two texts
// rather than on parsed fields.
constexpr std::int64_t kSecondsPerDay = 86400;

// "hh:mm:ss[.s+]": 24:00:00 is the end of the day and allowed only exactly so.
bool ReadTime(LexicalReader& reader, SCalendarFields& fields) {
  const auto hour = reader.ReadFixedDigits(2);
  // Each part is read only when the one before it and the colon were there, so the single test of
  // second below covers all three.
  const auto minute = hour && reader.Skip(':') ? reader.ReadFixedDigits(2) : std::nullopt;
  const auto second = minute && reader.Skip(':') ? reader.ReadFixedDigits(2) : std::nullopt;
  if (!second) return false;
  if (reader.Peek() == '.') {
    std::optional<std::string> fraction = reader.ReadFraction();
    if (!fraction) return false;
    fields.fraction = std::move(*fraction);
  }
  const bool endOfDay = *hour == 24 && *minute == 0 && *second == 0 && fields.fraction.empty();
  // Second 60 is refused, so a leap second cannot be read.
  if ((*hour > 23 && !endOfDay) || *minute > 59 || *second > 59) return false;
  // Hour 24 is stored as it stands and not moved to the next day; UnixSeconds then adds 86400
  // seconds, which is the next midnight.
  fields.hour = *hour;
  fields.minute = *minute;
  fields.second = *second;
  return true;
}

bool ReadMonth(LexicalReader& reader, SCalendarFields& fields) {
  const auto month = reader.ReadFixedDigits(2);
  if (!month || *month < 1 || *month > 12) return false;
  fields.month = *month;
  return true;
}

// A day of `fields.month` in `fields.year` (the default year is a leap year,
// so a form without a year allows 29 February).
bool ReadDay(LexicalReader& reader, SCalendarFields& fields) {
  const auto day = reader.ReadFixedDigits(2);
  // Year and month must already be in fields, because they set the upper limit here.
  if (!day || *day < 1 || *day > DaysInMonth(fields.year, fields.month)) return false;
  fields.day = *day;
  return true;
}

bool ReadYear(LexicalReader& reader, SCalendarFields& fields) {
  const auto year = reader.ReadYear();
  if (!year) return false;
  fields.year = *year;
  return true;
}

bool ReadDate(LexicalReader& reader, SCalendarFields& fields) {
  return ReadYear(reader, fields) && reader.Skip('-') && ReadMonth(reader, fields) && reader.Skip('-') &&
         ReadDay(reader, fields);
}

bool ReadForm(ECalendarForm form, LexicalReader& reader, SCalendarFields& fields) {
  switch (form) {
    case ECalendarForm::DateTime:
      return ReadDate(reader, fields) && reader.Skip('T') && ReadTime(reader, fields);
    case ECalendarForm::Date:
      return ReadDate(reader, fields);
    case ECalendarForm::Time:
      return ReadTime(reader, fields);
    case ECalendarForm::GYearMonth:
      return ReadYear(reader, fields) && reader.Skip('-') && ReadMonth(reader, fields);
    case ECalendarForm::GYear:
      return ReadYear(reader, fields);
    case ECalendarForm::GMonthDay:
      return reader.Skip("--") && ReadMonth(reader, fields) && reader.Skip('-') && ReadDay(reader, fields);
    case ECalendarForm::GDay:
      // January has 31 days, so ---31 passes the check in ReadDay.
      fields.month = 1;
      return reader.Skip("---") && ReadDay(reader, fields);
    case ECalendarForm::GMonth:
      break;
  }
  // GMonth leaves the switch and is read here, which also gives the function a return on every
  // path.
  return reader.Skip("--") && ReadMonth(reader, fields);
}

// The width is a minimum: 7 with width 2 gives 07, while the year 12345 with width 4 keeps its
// five digits.
void AppendDigits(std::string& text, std::int64_t value, int width) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%0*" PRId64, width, value);
  text += digits;
}

void AppendYear(std::string& text, std::int64_t year) {
  // The sign is written apart because zero padding counts it in the width: -44 would come out as
  // -044 instead of -0044.
  if (year < 0) text += '-';
  AppendDigits(text, year < 0 ? -year : year, 4);
}

void AppendDate(std::string& text, const SCalendarFields& fields) {
  AppendYear(text, fields.year);
  text += '-';
  AppendDigits(text, fields.month, 2);
  text += '-';
  AppendDigits(text, fields.day, 2);
}

void AppendTime(std::string& text, const SCalendarFields& fields) {
  AppendDigits(text, fields.hour, 2);
  text += ':';
  AppendDigits(text, fields.minute, 2);
  text += ':';
  AppendDigits(text, fields.second, 2);
  if (!fields.fraction.empty()) text.append(1, '.').append(fields.fraction);
}

void AppendTimeZone(std::string& text, const std::optional<int>& minutes) {
  // No time zone and a zone of zero are different values: the first writes nothing, the second Z.
  if (!minutes) return;
  if (*minutes == 0) {
    text += 'Z';
    return;
  }
  text += *minutes < 0 ? '-' : '+';
  // The sign is taken off before the division, so that hours and minutes are both positive: -330
  // gives -05:30.
  const int offset = *minutes < 0 ? -*minutes : *minutes;
  AppendDigits(text, offset / 60, 2);
  text += ':';
  AppendDigits(text, offset % 60, 2);
}

void AppendForm(ECalendarForm form, std::string& text, const SCalendarFields& fields) {
  switch (form) {
    case ECalendarForm::DateTime:
      AppendDate(text, fields);
      text += 'T';
      AppendTime(text, fields);
      return;
    case ECalendarForm::Date:
      AppendDate(text, fields);
      return;
    case ECalendarForm::Time:
      AppendTime(text, fields);
      return;
    case ECalendarForm::GYearMonth:
      AppendYear(text, fields.year);
      text += '-';
      AppendDigits(text, fields.month, 2);
      return;
    case ECalendarForm::GYear:
      AppendYear(text, fields.year);
      return;
    case ECalendarForm::GMonthDay:
      text += "--";
      AppendDigits(text, fields.month, 2);
      text += '-';
      AppendDigits(text, fields.day, 2);
      return;
    case ECalendarForm::GDay:
      text += "---";
      AppendDigits(text, fields.day, 2);
      return;
    case ECalendarForm::GMonth:
      break;
  }
  text += "--";
  AppendDigits(text, fields.month, 2);
}

std::string_view BuiltinName(ECalendarForm form) noexcept {
  switch (form) {
    case ECalendarForm::DateTime:
      return "dateTime";
    case ECalendarForm::Date:
      return "date";
    case ECalendarForm::Time:
      return "time";
    case ECalendarForm::GYearMonth:
      return "gYearMonth";
    case ECalendarForm::GYear:
      return "gYear";
    case ECalendarForm::GMonthDay:
      return "gMonthDay";
    case ECalendarForm::GDay:
      return "gDay";
    case ECalendarForm::GMonth:
      break;
  }
  return "gMonth";
}

// libxml2's validator passes over white space before the forms it tries
// first (the time of day and the forms that begin with "--") and after the
// time zone of a dateTime; anywhere else white space is no part of a date.
bool TakesLeadingSpace(ECalendarForm form) noexcept {
  return form == ECalendarForm::Time || form == ECalendarForm::GMonthDay || form == ECalendarForm::GDay ||
         form == ECalendarForm::GMonth;
}

// Adds each digit at its decimal place: "25" gives 2 * 0.1 + 5 * 0.01 = 0.25, and an empty text
// gives 0.
double FractionOf(const std::string& digits) noexcept {
  double value = 0;
  double scale = 0.1;
  for (const char digit : digits) {
    value += (digit - '0') * scale;
    scale /= 10;
  }
  return value;
}

// Civil date of a day number (the inverse of DaysFromCivil), for years after 0.
void CivilFromDays(std::int64_t days, SCalendarFields& fields) {
  // Moves day 0 from 1970-01-01 to the March-based count of DaysFromCivil. Day 0 becomes 719468,
  // which is era 4, day 135080 of the era, year 369 and day 306 of that year, and so 1 January
  // 1970.
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t dayOfEra = days - era * 146097;
  // Takes the leap days out so that each year has 365 days. The last term matters only on day
  // 146096, the leap day that ends the era, which would otherwise count as year 400.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March as 0; five of them in a row, such as March to July, have 153 days.
  const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
  fields.day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  fields.month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  // January and February belong to the March-based year that began the calendar year before, hence
  // the 1.
  fields.year = yearOfEra + era * 400 + (fields.month <= 2 ? 1 : 0);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // Division in C++ rounds toward zero; this takes 1 off an inexact quotient of operands with
  // different signs, so -1 / 86400 gives -1.
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

std::optional<SCalendarFields> Parse(ECalendarForm form, std::string_view text) {
  LexicalReader reader(text);
  if (TakesLeadingSpace(form)) reader.SkipSpace();
  SCalendarFields fields;
  if (!ReadForm(form, reader, fields)) return std::nullopt;
  if (!reader.AtEnd()) {
    // Whatever follows the form must be a time zone; with nothing left, timeZoneMinutes stays
    // unset.
    fields.timeZoneMinutes = reader.ReadTimeZone();
    if (!fields.timeZoneMinutes) return std::nullopt;
    if (form == ECalendarForm::DateTime) reader.SkipSpace();
    if (!reader.AtEnd()) return std::nullopt;
  }
  return fields;
}

std::string Format(ECalendarForm form, const SCalendarFields& fields) {
  std::string text;
  AppendForm(form, text, fields);
  AppendTimeZone(text, fields.timeZoneMinutes);
  return text;
}

// The order comes from ValidatorOrder, and its type allows two values to be unordered.
std::partial_ordering Compare(ECalendarForm form, std::string_view a, std::string_view b) {
  return ValidatorOrder(BuiltinName(form), a, b);
}

double UnixSeconds(const SCalendarFields& fields) noexcept {
  // Whole 400-year cycles of 146097 days apart, so that no year of the type
  // overflows a day count: the cycles of the proleptic year, then the day of
  // the year that is left (the schema year before 1 is -1).
  const std::int64_t proleptic = fields.year < 0 ? fields.year + 1 : fields.year;
  const std::int64_t cycles = proleptic / 400;
  const std::int64_t rest = proleptic - cycles * 400;
  // DaysFromCivil takes schema years, which have no year 0, so a rest of 0 or less goes down by
  // one. The year 2000 gives 5 cycles and rest 0, passed as -1, which DaysFromCivil turns back
  // into 0.
  const std::int64_t days = DaysFromCivil(rest > 0 ? rest : rest - 1, fields.month, fields.day);
  // The offset is subtracted to reach UTC: 12:00 at +02:00 counts as 10:00. Fields without a time
  // zone count as UTC.
  const long double seconds =
      (static_cast<long double>(cycles) * 146097 + static_cast<long double>(days)) * kSecondsPerDay +
      fields.hour * 3600 + fields.minute * 60 + fields.second - fields.timeZoneMinutes.value_or(0) * 60;
  return static_cast<double>(seconds + FractionOf(fields.fraction));
}

std::int64_t DaysFromCivil(std::int64_t year, int month, int day) noexcept {
  // Counts from 0000-03-01 so that the leap day ends each 4-, 100- and
  // 400-year cycle; 719468 is the day number of 1970-01-01 on that count.
  const std::int64_t y = (year < 0 ? year + 1 : year) - (month <= 2 ? 1 : 0);
  // Subtracting 399 rounds negative years down, so yearOfEra stays within 0 to 399: y = -1 gives
  // era -1 and year 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yearOfEra = y - era * 400;
  const int shiftedMonth = month > 2 ? month - 3 : month + 9;
  // The quotient is the number of days before the month, counted from 1 March: 0 for March, 31 for
  // April, 61 for May.
  const std::int64_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

SCalendarFields FieldsOfUnixSeconds(std::int64_t seconds) {
  // Rounding down keeps secondOfDay within 0 to 86399 before 1970 too: -1 is day -1 at 23:59:59.
  const std::int64_t days = FloorDiv(seconds, kSecondsPerDay);
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  SCalendarFields fields;
  CivilFromDays(days, fields);
  fields.hour = static_cast<int>(secondOfDay / 3600);
  fields.minute = static_cast<int>(secondOfDay / 60 % 60);
  fields.second = static_cast<int>(secondOfDay % 60);
  // The fields are in UTC, and setting the zone to 0 makes Format end the text with Z.
  fields.timeZoneMinutes = 0;
  return fields;
}

}  // namespace ostrel::binding::calendar
