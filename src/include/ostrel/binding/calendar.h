// SPDX-License-Identifier: MIT
// The date and time types of XML Schema: dateTime, date, time, gYearMonth,
// gYear, gMonthDay, gDay and gMonth.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "ostrel/binding/export.h"

namespace ostrel::binding {

enum class ECalendarForm { DateTime, Date, Time, GYearMonth, GYear, GMonthDay, GDay, GMonth };

// The fields of a date or time value. A form leaves out what it lacks: those
// fields keep the values below (which name a valid day of every form).
struct SCalendarFields {
  std::int64_t year = 2000;  // no year 0: -1 is the year before 1
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::string fraction;                // digits of the seconds after the point, no trailing zeros
  std::optional<int> timeZoneMinutes;  // offset from UTC; none: no time zone

  friend bool operator==(const SCalendarFields&, const SCalendarFields&) = default;
};

namespace calendar {

// The fields of `text` in `form`, or none when it is not such a value as
// libxml2's validator reads one: white space only before a time of day or a
// form beginning with "--" and after a dateTime's time zone, real calendar
// dates (leap years by the year as written), 24:00:00 only as the end of a
// day, time zones up to 14:00 either way, years up to 2^63 - 1 either way.
OSTREL_BINDING_API std::optional<SCalendarFields> Parse(ECalendarForm form, std::string_view text);
// The canonical text of the fields in `form`; the fields must be valid.
OSTREL_BINDING_API std::string Format(ECalendarForm form, const SCalendarFields& fields);
// Order in the value space of two texts of `form`, as libxml2's validator
// compares them (through the DOM service): values with time zones as
// instants, values without as written, one with a time zone against one
// without as if both were in UTC and unordered where they meet; the end of
// a day (24:00:00) comes before the next day's 00:00:00.
OSTREL_BINDING_API std::partial_ordering Compare(ECalendarForm form, std::string_view a, std::string_view b);
// Seconds since 1970-01-01T00:00:00Z (fields without a time zone taken as
// UTC), on the proleptic Gregorian calendar.
OSTREL_BINDING_API double UnixSeconds(const SCalendarFields& fields) noexcept;
OSTREL_BINDING_API std::int64_t DaysFromCivil(std::int64_t year, int month, int day) noexcept;
OSTREL_BINDING_API SCalendarFields FieldsOfUnixSeconds(std::int64_t seconds);

}  // namespace calendar

// A value of one form. It keeps its text as written, so that it reads back
// unchanged, and its fields; values compare in the value space as the
// validator compares them (12:00:00+02:00 == 10:00:00Z).
template <ECalendarForm Form>
class CCalendarValue {
 public:
  static constexpr ECalendarForm kForm = Form;

  static std::optional<CCalendarValue> Parse(std::string_view text) {
    std::optional<SCalendarFields> fields = calendar::Parse(Form, text);
    if (!fields) return std::nullopt;
    return CCalendarValue(std::string(Trim(text)), std::move(*fields));
  }
  // The value with these fields, or none when they name no valid value.
  static std::optional<CCalendarValue> FromFields(const SCalendarFields& fields) {
    return Parse(calendar::Format(Form, fields));
  }

  const std::string& Text() const noexcept { return m_sText; }
  const SCalendarFields& Fields() const noexcept { return m_fields; }
  bool HasTimeZone() const noexcept { return m_fields.timeZoneMinutes.has_value(); }
  std::int64_t Year() const noexcept { return m_fields.year; }

  // dateTime: the UTC instant `seconds` after 1970-01-01T00:00:00Z, written
  // with "Z"; for instants from the year 1 on.
  static CCalendarValue FromUnixSeconds(std::int64_t seconds) requires(Form == ECalendarForm::DateTime) {
    return *FromFields(calendar::FieldsOfUnixSeconds(seconds));
  }
  // dateTime: seconds since 1970-01-01T00:00:00Z; without a time zone the
  // value is taken as UTC.
  double ToUnixSeconds() const noexcept requires(Form == ECalendarForm::DateTime) {
    return calendar::UnixSeconds(m_fields);
  }
  // gYear: the year without a time zone; none for the year 0, which the
  // type lacks.
  static std::optional<CCalendarValue> FromYear(std::int64_t year) requires(Form == ECalendarForm::GYear) {
    SCalendarFields fields;
    fields.year = year;
    if (year == 0) return std::nullopt;
    return FromFields(fields);
  }

  // The same text is the same value, also where libxml2 cannot compare
  // (years beyond its day count).
  friend bool operator==(const CCalendarValue& a, const CCalendarValue& b) {
    return a.m_sText == b.m_sText || calendar::Compare(Form, a.m_sText, b.m_sText) == 0;
  }
  friend std::partial_ordering operator<=>(const CCalendarValue& a, const CCalendarValue& b) {
    return calendar::Compare(Form, a.m_sText, b.m_sText);
  }

 private:
  CCalendarValue(std::string text, SCalendarFields fields)
      : m_sText(std::move(text)), m_fields(std::move(fields)) {}

  // Without the white space the validator passed over.
  static std::string_view Trim(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
  }

  std::string m_sText;
  SCalendarFields m_fields;
};

using CDateTime = CCalendarValue<ECalendarForm::DateTime>;
using CDate = CCalendarValue<ECalendarForm::Date>;
using CTime = CCalendarValue<ECalendarForm::Time>;
using CGYearMonth = CCalendarValue<ECalendarForm::GYearMonth>;
using CGYear = CCalendarValue<ECalendarForm::GYear>;
using CGMonthDay = CCalendarValue<ECalendarForm::GMonthDay>;
using CGDay = CCalendarValue<ECalendarForm::GDay>;
using CGMonth = CCalendarValue<ECalendarForm::GMonth>;

}  // namespace ostrel::binding
