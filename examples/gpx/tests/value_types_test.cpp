// SPDX-License-Identifier: MIT
// Parsing and formatting of the binding's typed values.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "binding/gpx.h"

namespace {

using ostrel::binding::CDateTime;
using ostrel::binding::CDecimal;
using ostrel::binding::CGYear;
using ostrel::binding::CInteger;

// A parse case prints as its text, escaped, and whether it is read.
void PrintParseCase(const char* text, bool read, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(text)) << (read ? " read" : " refused");
}

// --- xsd:decimal ----------------------------------------------------------

struct DecimalCase {
  // Handed to Parse as it stands, with its blanks and line ends.
  const char* text;
  // The number expected, or nullopt where the text must be refused.
  std::optional<double> value;
};
void PrintTo(const DecimalCase& c, std::ostream* os) { PrintParseCase(c.text, c.value.has_value(), os); }

class DecimalParse : public ::testing::TestWithParam<DecimalCase> {};

// Both the verdict and the number are compared, so a text that is accepted but misread fails as
// well.
TEST_P(DecimalParse, AcceptsExactlyTheDecimalForm) {
  const DecimalCase& c = GetParam();
  const std::optional<CDecimal> value = ostrel::binding::xs::Decimal::Parse(c.text);
  // ASSERT ends the test on a mismatch, so once past it a parsed value implies an expected one and
  // *c.value below is never taken from an empty optional.
  ASSERT_EQ(value.has_value(), c.value.has_value()) << "text: '" << c.text << "'";
  if (value) {
    // The comparison is exact, without tolerance. Since -0.0 == 0.0 in C++, the "-0" row passes
    // whatever sign the zero has.
    EXPECT_EQ(value->ToDouble(), *c.value) << "text: '" << c.text << "'";
  }
}

// Blanks around the number are dropped, but one inside it is an error. A digit on one side of the
// point is enough ("+.5", "5."), a lone point or sign is not. The forms "1e5", "0x10", "nan" and
// "inf" are ones strtod would take, and they are refused because xsd:decimal knows neither
// exponents, hexadecimal nor special values.
INSTANTIATE_TEST_SUITE_P(
    Table, DecimalParse,
    ::testing::Values(DecimalCase{"1", 1.0}, DecimalCase{"-1.5", -1.5}, DecimalCase{"+.5", 0.5},
                      DecimalCase{"5.", 5.0}, DecimalCase{" 12.25 \n", 12.25}, DecimalCase{"-0", -0.0},
                      DecimalCase{"007.50", 7.5}, DecimalCase{"", std::nullopt},
                      DecimalCase{".", std::nullopt}, DecimalCase{"+", std::nullopt},
                      DecimalCase{"1e5", std::nullopt}, DecimalCase{"0x10", std::nullopt},
                      DecimalCase{"nan", std::nullopt}, DecimalCase{"inf", std::nullopt},
                      DecimalCase{"1.2.3", std::nullopt}, DecimalCase{"--1", std::nullopt},
                      DecimalCase{"1 2", std::nullopt}, DecimalCase{"1,5", std::nullopt}));

class DecimalFormat : public ::testing::TestWithParam<double> {};

// A double set as a decimal is written in plain digits that read back to the
// same number (-0 is 0: the decimal value space has no negative zero).
TEST_P(DecimalFormat, WritesPlainDigitsThatReadBackToTheSameDouble) {
  const double value = GetParam();
  const std::string text = ostrel::binding::xs::Decimal::Format(CDecimal(value));
  // An exponent is looked for in either case: 1e22 has to come out as a 1 followed by 22 zeros.
  EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
  const std::optional<CDecimal> back = CDecimal::Parse(text);
  // Stops before back is dereferenced if the text written is not a decimal.
  ASSERT_TRUE(back.has_value()) << text;
  // Equality is exact, so too few digits written for 1.0 / 3.0 would fail here. For -0.0 the text
  // may read back as plain zero, as the two compare equal.
  EXPECT_EQ(back->ToDouble(), value) << text;
}

// The extremes stretch the digits both ways: max() has 309 digits before the point, and
// denorm_min(), about 4.9e-324, has more than 320 zeros after it before its first digit. A fixed
// small buffer or a fixed number of decimals would fail on these rows.
INSTANTIATE_TEST_SUITE_P(Table, DecimalFormat,
                         ::testing::Values(0.0, -0.0, 0.1, 1e-7, 46.5512345, -123.620950, 1e22, 123456.789,
                                           std::numeric_limits<double>::denorm_min(),
                                           std::numeric_limits<double>::max(),
                                           -std::numeric_limits<double>::max(), 1.0 / 3.0));

// The refusal comes from the constructor, so no CDecimal ever holds such a value. The last check
// shows that size alone is no ground for it: -1e300 is finite and is kept exactly.
TEST(DecimalValidity, NaNAndInfinityAreNoDecimals) {
  EXPECT_THROW(CDecimal{std::nan("")}, std::invalid_argument);
  EXPECT_THROW(CDecimal{std::numeric_limits<double>::infinity()}, std::invalid_argument);
  EXPECT_EQ(CDecimal(-1e300).ToDouble(), -1e300);
}

// --- restricted decimals and integers of the GPX schema -------------------

struct RangeCase {
  // Only labels the output; the two function pointers choose the type that is tested.
  const char* type;
  // The check on the value itself, as used when reading.
  bool (*isValid)(double);
  double value;
  bool valid;
  // The check on the formatted text, as used when writing. The default is null but the test calls
  // it without looking, so each row has to set it, as all in the table do.
  bool (*meetsFacets)(double) = nullptr;
};
// With the stream's default of 6 significant digits, 90.0000001 would print as 90 and look like
// the valid row above it; 12 digits keep them apart.
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.type << ' ' << std::setprecision(12) << c.value << (c.valid ? " valid" : " invalid");
}

class SchemaRange : public ::testing::TestWithParam<RangeCase> {};

// Reading checks the bounds in C++, writing checks the facets with the
// validator's code: both give the same verdict.
TEST_P(SchemaRange, FollowsTheSchemaFacets) {
  const RangeCase& c = GetParam();
  // The two checks are separate EXPECTs, so a failure shows which side departs from the schema, or
  // that both do.
  EXPECT_EQ(c.isValid(c.value), c.valid) << c.type << " " << c.value;
  EXPECT_EQ(c.meetsFacets(c.value), c.valid) << c.type << " " << c.value;
}

// Facets are checked on text, so the value is formatted first, just as it would be written to a
// document. The value must be finite, or the CDecimal constructor throws before the check.
template <typename Codec>
bool Meets(double v) {
  return Codec::MeetsFacets(Codec::Format(CDecimal(v)));
}
// dgpsStationType is a whole number, so Meets with its CDecimal does not fit here. The cast drops
// any fraction, -0.5 becoming a valid 0, so rows for this type must use whole values.
bool DgpsMeets(double v) {
  return gpx::dgpsStationType::MeetsFacets(gpx::dgpsStationType::Format(static_cast<std::int64_t>(v)));
}
// These wrappers give the codecs' checks the one signature, bool(double), that RangeCase can hold.
bool LatitudeValid(double v) { return gpx::latitudeType::IsValid(v); }
bool LongitudeValid(double v) { return gpx::longitudeType::IsValid(v); }
bool DegreesValid(double v) { return gpx::degreesType::IsValid(v); }
// The cast truncates as in DgpsMeets, so both checks see the same integer.
bool DgpsValid(double v) { return gpx::dgpsStationType::IsValid(static_cast<std::int64_t>(v)); }

// Each bound is tried on the bound itself and just beyond or before it. Latitude includes both
// ends, -90 and 90. Longitude includes -180 but not 180, and degrees include 0 but not 360, so for
// those two the upper end itself is the invalid row. Station numbers run from 0 to 1023, both
// included.
INSTANTIATE_TEST_SUITE_P(
    Table, SchemaRange,
    ::testing::Values(RangeCase{"latitude", LatitudeValid, -90.0, true, Meets<gpx::latitudeType>},
                      RangeCase{"latitude", LatitudeValid, 90.0, true, Meets<gpx::latitudeType>},
                      RangeCase{"latitude", LatitudeValid, 90.0000001, false, Meets<gpx::latitudeType>},
                      RangeCase{"latitude", LatitudeValid, -90.1, false, Meets<gpx::latitudeType>},
                      RangeCase{"longitude", LongitudeValid, -180.0, true, Meets<gpx::longitudeType>},
                      RangeCase{"longitude", LongitudeValid, 179.9999999, true, Meets<gpx::longitudeType>},
                      RangeCase{"longitude", LongitudeValid, 180.0, false, Meets<gpx::longitudeType>},
                      RangeCase{"longitude", LongitudeValid, -180.5, false, Meets<gpx::longitudeType>},
                      RangeCase{"degrees", DegreesValid, 0.0, true, Meets<gpx::degreesType>},
                      RangeCase{"degrees", DegreesValid, 359.99, true, Meets<gpx::degreesType>},
                      RangeCase{"degrees", DegreesValid, 360.0, false, Meets<gpx::degreesType>},
                      RangeCase{"degrees", DegreesValid, -0.1, false, Meets<gpx::degreesType>},
                      RangeCase{"dgps", DgpsValid, 0, true, DgpsMeets},
                      RangeCase{"dgps", DgpsValid, 1023, true, DgpsMeets},
                      RangeCase{"dgps", DgpsValid, 1024, false, DgpsMeets},
                      RangeCase{"dgps", DgpsValid, -1, false, DgpsMeets}));

// Integers are exact: a case gives the text and the canonical value read.
struct IntegerCase {
  // May carry a sign, leading zeros or surrounding blanks that the canonical value lacks.
  const char* text;
  // Compared as text, since some rows hold numbers that no 64-bit integer can take.
  const char* value;  // nullptr: refused
};
void PrintTo(const IntegerCase& c, std::ostream* os) { PrintParseCase(c.text, c.value != nullptr, os); }

// Counts a text as read only when it parses and the value is then valid for the type. Where a
// codec parses any integer and leaves the range to IsValid, "-1" for a non-negative type is
// refused by the second step, and the test need not know which one did it.
template <typename Codec>
void ExpectInteger(const IntegerCase& c) {
  const auto value = Codec::Parse(c.text);
  // The && keeps IsValid from seeing an empty optional.
  const bool read = value.has_value() && Codec::IsValid(*value);
  // In a helper ASSERT returns from the helper alone, not from the calling test. Both callers do
  // nothing afterwards, so nothing runs on after a failure.
  ASSERT_EQ(read, c.value != nullptr) << c.text;
  if (read) {
    EXPECT_EQ(value->Text(), c.value) << c.text;
  }
}

class NonNegativeIntegerParse : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(NonNegativeIntegerParse, AcceptsWholeNumbersFromZero) {
  ExpectInteger<ostrel::binding::xs::NonNegativeInteger>(GetParam());
}

// 18446744073709551615 is the largest unsigned 64-bit number, and the row after it is one more: it
// must be kept and neither wrap to 0 nor be refused. "-0" is accepted because its value is zero,
// while "1.0" is refused for its point although its value is whole.
INSTANTIATE_TEST_SUITE_P(Table, NonNegativeIntegerParse,
                         ::testing::Values(IntegerCase{"0", "0"}, IntegerCase{"+7", "7"},
                                           IntegerCase{"-0", "0"}, IntegerCase{" 12\t", "12"},
                                           IntegerCase{"18446744073709551615", "18446744073709551615"},
                                           IntegerCase{"18446744073709551616", "18446744073709551616"},
                                           IntegerCase{"-1", nullptr}, IntegerCase{"1.0", nullptr},
                                           IntegerCase{"", nullptr}, IntegerCase{"+", nullptr},
                                           IntegerCase{"twelve", nullptr}));

class IntegerParse : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerParse, KeepsEveryDigit) { ExpectInteger<ostrel::binding::xs::Integer>(GetParam()); }

// The rows take both limits of a signed 64-bit integer and one step past each, where a conversion
// through such an integer would overflow. Leading zeros go but the sign stays, so "-012" gives
// "-12".
INSTANTIATE_TEST_SUITE_P(Table, IntegerParse,
                         ::testing::Values(IntegerCase{"-9223372036854775808", "-9223372036854775808"},
                                           IntegerCase{"9223372036854775807", "9223372036854775807"},
                                           IntegerCase{"9223372036854775808", "9223372036854775808"},
                                           IntegerCase{"-9223372036854775809", "-9223372036854775809"},
                                           IntegerCase{"-012", "-12"}, IntegerCase{"1e3", nullptr}));

// --- xsd:dateTime -----------------------------------------------------------

struct DateTimeCase {
  const char* text;
  // Seconds since 1970-01-01T00:00:00Z, negative before it, with any fraction of a second kept.
  std::optional<double> unixSeconds;  // none: not a dateTime
};
void PrintTo(const DateTimeCase& c, std::ostream* os) {
  PrintParseCase(c.text, c.unixSeconds.has_value(), os);
}

class DateTimeParse : public ::testing::TestWithParam<DateTimeCase> {};

// The instant is compared and not the text, so spellings in different time zones can share one
// expected number.
TEST_P(DateTimeParse, ChecksFormAndCalendar) {
  const DateTimeCase& c = GetParam();
  const std::optional<CDateTime> value = CDateTime::Parse(c.text);
  ASSERT_EQ(value.has_value(), c.unixSeconds.has_value()) << c.text;
  if (value) {
    // The tolerance is 4 units in the last place, about a millionth of a second for dates of 2024,
    // so the quarter second of the ".25" row is still told apart.
    EXPECT_DOUBLE_EQ(value->ToUnixSeconds(), *c.unixSeconds) << c.text;
  }
}

// An offset is subtracted to reach UTC: 08:00 at +02:00 and 01:30 at -04:30 are both 06:00, and a
// text without a zone counts as UTC. 24:00:00 is allowed only as the end of a day, so on 31 May it
// gives 1717200000, midnight of 1 June, while 24:00:01 is refused. 2000 was a leap year but 1900
// was not. Second 60, year 0000, a year padded to five digits and offsets beyond 14:00 are
// refused, and so is a leading blank, though a trailing line end is accepted.
INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeParse,
    ::testing::Values(
        DateTimeCase{"1970-01-01T00:00:00Z", 0.0}, DateTimeCase{"2024-06-01T06:00:00Z", 1717221600.0},
        DateTimeCase{"2024-06-01T08:00:00+02:00", 1717221600.0},
        DateTimeCase{"2024-06-01T01:30:00-04:30", 1717221600.0},
        DateTimeCase{"2024-06-01T06:00:00", 1717221600.0},
        DateTimeCase{"2024-06-01T06:00:00.25Z", 1717221600.25},
        DateTimeCase{"2024-06-01T06:00:00Z\n", 1717221600.0},
        DateTimeCase{" 2024-06-01T06:00:00Z", std::nullopt},  // the validator refuses it too
        DateTimeCase{"2024-05-31T24:00:00Z", 1717200000.0},
        DateTimeCase{"2024-02-29T00:00:00Z", 1709164800.0}, DateTimeCase{"2000-02-29T00:00:00Z", 951782400.0},
        DateTimeCase{"1969-12-31T23:59:59Z", -1.0}, DateTimeCase{"2023-02-29T00:00:00Z", std::nullopt},
        DateTimeCase{"1900-02-29T00:00:00Z", std::nullopt},
        DateTimeCase{"2024-04-31T00:00:00Z", std::nullopt},
        DateTimeCase{"2024-13-01T00:00:00Z", std::nullopt},
        DateTimeCase{"2024-00-10T00:00:00Z", std::nullopt},
        DateTimeCase{"2024-06-01T24:00:01Z", std::nullopt},
        DateTimeCase{"2024-06-01T23:60:00Z", std::nullopt},
        DateTimeCase{"2024-06-01T23:59:60Z", std::nullopt},
        DateTimeCase{"2024-06-01 06:00:00Z", std::nullopt}, DateTimeCase{"24-06-01T06:00:00Z", std::nullopt},
        DateTimeCase{"02024-06-01T06:00:00Z", std::nullopt},
        DateTimeCase{"0000-01-01T00:00:00Z", std::nullopt}, DateTimeCase{"2024-06-01T06:00Z", std::nullopt},
        DateTimeCase{"2024-06-01T06:00:00.Z", std::nullopt},
        DateTimeCase{"2024-06-01T06:00:00+14:01", std::nullopt},
        DateTimeCase{"2024-06-01T06:00:00+0200", std::nullopt},
        DateTimeCase{"2024-06-01T06:00:00Zjunk", std::nullopt}, DateTimeCase{"2024-06-01", std::nullopt},
        DateTimeCase{"", std::nullopt}));

TEST(DateTime, KeepsTheTextAsWritten) {
  // Only the trailing blank is dropped. The zeros of ".500" and the offset must survive, since
  // rewriting the text in UTC would keep the instant but lose what was written.
  const auto value = CDateTime::Parse("2024-06-01T08:00:00.500+02:00 ");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->Text(), "2024-06-01T08:00:00.500+02:00");
  EXPECT_TRUE(value->HasTimeZone());
  // The optional is dereferenced directly; a dateTime without a zone does parse, as the table
  // above shows.
  EXPECT_FALSE(CDateTime::Parse("2024-06-01T08:00:00")->HasTimeZone());
}

class DateTimeFromUnixSeconds : public ::testing::TestWithParam<std::int64_t> {};

// A round trip cannot notice an error that writing and reading share, which is why fixed texts are
// checked separately below.
TEST_P(DateTimeFromUnixSeconds, WritesUtcTextThatParsesBackToTheInstant) {
  const CDateTime value = CDateTime::FromUnixSeconds(GetParam());
  EXPECT_EQ(value.Text().back(), 'Z');
  const auto back = CDateTime::Parse(value.Text());
  ASSERT_TRUE(back) << value.Text();
  // The cast loses nothing: a double holds whole numbers exactly up to 2^53, far beyond these.
  EXPECT_DOUBLE_EQ(back->ToUnixSeconds(), static_cast<double>(GetParam())) << value.Text();
}

// 86399 is the last second of the first day. -1 and the first second of year 1 lie before the
// epoch, where division that rounds toward zero would land on the wrong day.
INSTANTIATE_TEST_SUITE_P(Table, DateTimeFromUnixSeconds,
                         ::testing::Values(0, -1, 86399, 951782400, 1709164800, 1717221600, 4102444800,
                                           -62135596800 /* 0001-01-01 */));

// 1709251199 is 1709164800, the start of 29 February 2024, plus 86399, so a slip of one second
// would show as 1 March. -1 has to borrow from the day, month and year at once.
TEST(DateTime, FromUnixSecondsWritesTheCalendarDate) {
  EXPECT_EQ(CDateTime::FromUnixSeconds(0).Text(), "1970-01-01T00:00:00Z");
  EXPECT_EQ(CDateTime::FromUnixSeconds(1709251199).Text(), "2024-02-29T23:59:59Z");
  EXPECT_EQ(CDateTime::FromUnixSeconds(-1).Text(), "1969-12-31T23:59:59Z");
}

// --- xsd:gYear and fixType -------------------------------------------------

struct YearCase {
  const char* text;
  // Negative for years written with a minus sign; nullopt where the text must be refused.
  std::optional<std::int64_t> year;
};
void PrintTo(const YearCase& c, std::ostream* os) { PrintParseCase(c.text, c.year.has_value(), os); }

class GYearParse : public ::testing::TestWithParam<YearCase> {};

// A zone is accepted but only the year is compared, so "2024Z" and "2024+05:00" both expect 2024.
TEST_P(GYearParse, AcceptsYearsWithOptionalTimeZone) {
  const std::optional<CGYear> value = CGYear::Parse(GetParam().text);
  ASSERT_EQ(value.has_value(), GetParam().year.has_value()) << GetParam().text;
  if (value) {
    EXPECT_EQ(value->Year(), *GetParam().year);
  }
}

// A year needs four digits at least and may have more, but no zero may pad it beyond four: "12345"
// is read, "024" is too short and "02024" is padded. The sign does not count as a digit, so
// "-0044" is -44.
INSTANTIATE_TEST_SUITE_P(Table, GYearParse,
                         ::testing::Values(YearCase{"2024", 2024}, YearCase{"2024Z", 2024},
                                           YearCase{"2024+05:00", 2024}, YearCase{"-0044", -44},
                                           YearCase{"12345", 12345}, YearCase{"024", std::nullopt},
                                           YearCase{"02024", std::nullopt}, YearCase{"0000", std::nullopt},
                                           YearCase{"2024-01", std::nullopt},
                                           YearCase{"MMXXIV", std::nullopt}));

// FromYear gives an optional, empty for 0 because there is no year 0000 to write. Padding applies
// to the digits alone, which makes -44 five characters long.
TEST(GYear, FromYearWritesFourDigitsAndRejectsYearZero) {
  EXPECT_EQ(CGYear::FromYear(24)->Text(), "0024");
  EXPECT_EQ(CGYear::FromYear(-44)->Text(), "-0044");
  EXPECT_FALSE(CGYear::FromYear(0).has_value());
}

// Unlike the decimals above, which drop surrounding blanks, an enumeration value must match its
// text exactly, so neither " 3d" nor "3D" is taken as "3d".
TEST(Fix, KeepsWhiteSpaceAndCase) {
  EXPECT_EQ(gpx::fixType::Parse("3d"), gpx::EFixType::Value3d);
  EXPECT_EQ(gpx::fixType::Parse("pps"), gpx::EFixType::Pps);
  EXPECT_FALSE(gpx::fixType::Parse(" 3d").has_value());
  EXPECT_FALSE(gpx::fixType::Parse("3D").has_value());
  EXPECT_EQ(gpx::fixType::Format(gpx::EFixType::Value2d), "2d");
  // A cast can put a number into the enum that belongs to no enumerator, and IsValid has to catch
  // it.
  EXPECT_FALSE(gpx::fixType::IsValid(static_cast<gpx::EFixType>(42)));
}

}  // namespace
