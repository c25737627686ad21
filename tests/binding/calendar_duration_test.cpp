// SPDX-License-Identifier: MIT
// Dates, times and durations keep their text and time zone and compare in
// the value space.
#include <gtest/gtest.h>

#include <string>

#include "ostrel/binding.h"

namespace {

using namespace ostrel::binding;

TEST(Calendar, KeepsTheTextAndTheTimeZone) {
  // The validator passes over white space after a dateTime's time zone.
  const auto value = CDateTime::Parse("2024-06-01T08:00:00.500+02:00 \n");
  // Parse yields an empty result for text it refuses, so this assertion stops the test before the
  // dereferences below.
  ASSERT_TRUE(value);
  EXPECT_EQ(value->Text(), "2024-06-01T08:00:00.500+02:00");
  // The offset is held as signed minutes: +02:00 is 2 * 60 = 120, and -05:30 further down is -(5 *
  // 60 + 30) = -330.
  EXPECT_EQ(value->Fields().timeZoneMinutes, 120);
  // The fraction is kept as digits without trailing zeros, so .500 becomes "5" while Text() still
  // has all three digits.
  EXPECT_EQ(value->Fields().fraction, "5");
  EXPECT_FALSE(CDateTime::Parse("2024-06-01T08:00:00")->HasTimeZone());
  EXPECT_EQ(CTime::Parse("23:59:59-05:30")->Fields().timeZoneMinutes, -330);
}

TEST(Calendar, ComparesInstantsAcrossTimeZones) {
  EXPECT_EQ(*CDateTime::Parse("2024-06-01T08:00:00+02:00"), *CDateTime::Parse("2024-06-01T06:00:00Z"));
  // The validator's order: the end of a day before the start of the next.
  EXPECT_LT(*CDateTime::Parse("2024-05-31T24:00:00Z"), *CDateTime::Parse("2024-06-01T00:00:00Z"));
  EXPECT_EQ(*CDateTime::Parse("2024-06-01T06:00:00.50Z"), *CDateTime::Parse("2024-06-01T06:00:00.5Z"));
  EXPECT_LT(*CDateTime::Parse("2024-06-01T06:00:00Z"), *CDateTime::Parse("2024-06-01T06:00:00.001Z"));
  // The clock fields agree, yet a value with a time zone must not equal one without.
  EXPECT_NE(*CDateTime::Parse("2024-06-01T06:00:00Z"), *CDateTime::Parse("2024-06-01T06:00:00"));
  EXPECT_EQ(*CTime::Parse("12:00:00+01:00"), *CTime::Parse("13:00:00+02:00"));
  EXPECT_EQ(*CDate::Parse("2024-06-01"), *CDate::Parse("2024-06-01"));
  EXPECT_NE(*CGYear::Parse("2024"), *CGYear::Parse("2025"));
}

TEST(Calendar, UnixSecondsBothWays) {
  EXPECT_EQ(CDateTime::FromUnixSeconds(0).Text(), "1970-01-01T00:00:00Z");
  // One second before 2024-03-01, so the conversion has to know the leap day.
  EXPECT_EQ(CDateTime::FromUnixSeconds(1709251199).Text(), "2024-02-29T23:59:59Z");
  // A negative count must round down to the previous day, not towards zero.
  EXPECT_EQ(CDateTime::FromUnixSeconds(-1).Text(), "1969-12-31T23:59:59Z");
  EXPECT_DOUBLE_EQ(CDateTime::Parse("2024-06-01T08:00:00.25+02:00")->ToUnixSeconds(), 1717221600.25);
  EXPECT_EQ(CGYear::FromYear(24)->Text(), "0024");
  EXPECT_EQ(CGYear::FromYear(-44)->Text(), "-0044");
  EXPECT_FALSE(CGYear::FromYear(0));
}

TEST(Calendar, EveryFormWritesWhatItReads) {
  for (const char* text : {"2024-06-01T06:00:00.25-03:30", "-0044-03-15Z"}) {
    // Index 10 is the T of the first text. In the second the leading minus shifts everything by
    // one and index 10 is the 5 of the day, so it is parsed as a date.
    const auto parsed =
        calendar::Parse(text[10] == 'T' ? ECalendarForm::DateTime : ECalendarForm::Date, text);
    ASSERT_TRUE(parsed) << text;
  }
  EXPECT_EQ(CGMonthDay::Parse("--02-29")->Text(), "--02-29");
  EXPECT_EQ(calendar::Format(ECalendarForm::GDay, CGDay::Parse("---31Z")->Fields()), "---31Z");
  EXPECT_EQ(calendar::Format(ECalendarForm::GYearMonth, CGYearMonth::Parse("2024-06+14:00")->Fields()),
            "2024-06+14:00");
  // Format works from the fields, which hold no trailing zeros, so .100 comes back as .1.
  EXPECT_EQ(calendar::Format(ECalendarForm::Time, CTime::Parse("06:00:00.100")->Fields()), "06:00:00.1");
}

TEST(Duration, ComparesMonthsAndSeconds) {
  EXPECT_EQ(*CDuration::Parse("P1Y"), *CDuration::Parse("P12M"));
  EXPECT_EQ(*CDuration::Parse("P1D"), *CDuration::Parse("PT24H"));
  EXPECT_EQ(*CDuration::Parse("PT1.50S"), *CDuration::Parse("PT1.5S"));
  // A month has no fixed number of days, so the two are unordered: neither equal, nor less, nor
  // greater.
  EXPECT_NE(*CDuration::Parse("P1M"), *CDuration::Parse("P30D"));
  EXPECT_LT(*CDuration::Parse("-P1D"), *CDuration::Parse("PT1S"));
  EXPECT_FALSE((*CDuration::Parse("P1M") <=> *CDuration::Parse("P30D")) == 0);
  EXPECT_EQ(CDuration::Parse("-P1Y2M3DT4H5M6.7S")->Text(), "-P1Y2M3DT4H5M6.7S");
  EXPECT_EQ(CDuration::Parse("P1Y2M3DT4H5M6.7S")->SecondFraction(), "7");
}

}  // namespace
