// Parsing and formatting of the binding's typed values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <iomanip>
#include <limits>
#include <optional>
#include <string>

#include "binding/gpx_schema.h"
#include "binding/xsd_values.h"

namespace {

using binding::CDateTime;
using binding::CGYear;

// A parse case prints as its text, escaped, and whether it is read.
void PrintParseCase(const char* text, bool read, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(text)) << (read ? " read" : " refused");
}

// --- xsd:decimal ----------------------------------------------------------

struct DecimalCase {
  const char* text;
  std::optional<double> value;
};
void PrintTo(const DecimalCase& c, std::ostream* os) { PrintParseCase(c.text, c.value.has_value(), os); }

class DecimalParse : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(DecimalParse, AcceptsExactlyTheDecimalForm) {
  const DecimalCase& c = GetParam();
  EXPECT_EQ(binding::xs::Decimal::Parse(c.text), c.value) << "text: '" << c.text << "'";
}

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

TEST_P(DecimalFormat, WritesPlainDigitsThatReadBackToTheSameDouble) {
  const double value = GetParam();
  const std::string text = binding::xs::Decimal::Format(value);
  EXPECT_EQ(text.find_first_of("eE"), std::string::npos) << text;
  const std::optional<double> back = binding::xs::Decimal::Parse(text);
  ASSERT_TRUE(back.has_value()) << text;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(*back), std::bit_cast<std::uint64_t>(value)) << text;
}

INSTANTIATE_TEST_SUITE_P(Table, DecimalFormat,
                         ::testing::Values(0.0, -0.0, 0.1, 1e-7, 46.5512345, -123.620950, 1e22, 123456.789,
                                           std::numeric_limits<double>::denorm_min(),
                                           std::numeric_limits<double>::max(),
                                           -std::numeric_limits<double>::max(), 1.0 / 3.0));

TEST(DecimalValidity, NaNAndInfinityAreNoDecimals) {
  EXPECT_FALSE(binding::xs::Decimal::IsValid(std::nan("")));
  EXPECT_FALSE(binding::xs::Decimal::IsValid(std::numeric_limits<double>::infinity()));
  EXPECT_TRUE(binding::xs::Decimal::IsValid(-1e300));
}

// --- restricted decimals and integers of the GPX schema -------------------

struct RangeCase {
  const char* type;
  bool (*isValid)(double);
  double value;
  bool valid;
};
void PrintTo(const RangeCase& c, std::ostream* os) {
  *os << c.type << ' ' << std::setprecision(12) << c.value << (c.valid ? " valid" : " invalid");
}

class SchemaRange : public ::testing::TestWithParam<RangeCase> {};

TEST_P(SchemaRange, FollowsTheSchemaFacets) {
  const RangeCase& c = GetParam();
  EXPECT_EQ(c.isValid(c.value), c.valid) << c.type << " " << c.value;
}

bool LatitudeValid(double v) { return gpx::Latitude::IsValid(v); }
bool LongitudeValid(double v) { return gpx::Longitude::IsValid(v); }
bool DegreesValid(double v) { return gpx::Degrees::IsValid(v); }
bool DgpsValid(double v) { return gpx::DgpsStation::IsValid(static_cast<std::int64_t>(v)); }

INSTANTIATE_TEST_SUITE_P(Table, SchemaRange,
                         ::testing::Values(RangeCase{"latitude", LatitudeValid, -90.0, true},
                                           RangeCase{"latitude", LatitudeValid, 90.0, true},
                                           RangeCase{"latitude", LatitudeValid, 90.0000001, false},
                                           RangeCase{"latitude", LatitudeValid, -90.1, false},
                                           RangeCase{"longitude", LongitudeValid, -180.0, true},
                                           RangeCase{"longitude", LongitudeValid, 179.9999999, true},
                                           RangeCase{"longitude", LongitudeValid, 180.0, false},
                                           RangeCase{"longitude", LongitudeValid, -180.5, false},
                                           RangeCase{"degrees", DegreesValid, 0.0, true},
                                           RangeCase{"degrees", DegreesValid, 359.99, true},
                                           RangeCase{"degrees", DegreesValid, 360.0, false},
                                           RangeCase{"degrees", DegreesValid, -0.1, false},
                                           RangeCase{"dgps", DgpsValid, 0, true},
                                           RangeCase{"dgps", DgpsValid, 1023, true},
                                           RangeCase{"dgps", DgpsValid, 1024, false},
                                           RangeCase{"dgps", DgpsValid, -1, false}));

struct UnsignedCase {
  const char* text;
  std::optional<std::uint64_t> value;
};
void PrintTo(const UnsignedCase& c, std::ostream* os) { PrintParseCase(c.text, c.value.has_value(), os); }

class NonNegativeIntegerParse : public ::testing::TestWithParam<UnsignedCase> {};

TEST_P(NonNegativeIntegerParse, AcceptsWholeNumbersFromZero) {
  EXPECT_EQ(binding::xs::NonNegativeInteger::Parse(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, NonNegativeIntegerParse,
    ::testing::Values(UnsignedCase{"0", 0u}, UnsignedCase{"+7", 7u}, UnsignedCase{"-0", 0u},
                      UnsignedCase{" 12\t", 12u}, UnsignedCase{"18446744073709551615", 18446744073709551615u},
                      UnsignedCase{"18446744073709551616", std::nullopt}, UnsignedCase{"-1", std::nullopt},
                      UnsignedCase{"1.0", std::nullopt}, UnsignedCase{"", std::nullopt},
                      UnsignedCase{"+", std::nullopt}, UnsignedCase{"twelve", std::nullopt}));

struct SignedCase {
  const char* text;
  std::optional<std::int64_t> value;
};
void PrintTo(const SignedCase& c, std::ostream* os) { PrintParseCase(c.text, c.value.has_value(), os); }

class IntegerParse : public ::testing::TestWithParam<SignedCase> {};

TEST_P(IntegerParse, AcceptsSixtyFourBitIntegers) {
  EXPECT_EQ(binding::xs::Integer::Parse(GetParam().text), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, IntegerParse,
    ::testing::Values(SignedCase{"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                      SignedCase{"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                      SignedCase{"9223372036854775808", std::nullopt},
                      SignedCase{"-9223372036854775809", std::nullopt}, SignedCase{"-12", -12},
                      SignedCase{"1e3", std::nullopt}));

// --- xsd:dateTime -----------------------------------------------------------

struct DateTimeCase {
  const char* text;
  std::optional<double> unixSeconds;  // none: not a dateTime
};
void PrintTo(const DateTimeCase& c, std::ostream* os) {
  PrintParseCase(c.text, c.unixSeconds.has_value(), os);
}

class DateTimeParse : public ::testing::TestWithParam<DateTimeCase> {};

TEST_P(DateTimeParse, ChecksFormAndCalendar) {
  const DateTimeCase& c = GetParam();
  const std::optional<CDateTime> value = CDateTime::Parse(c.text);
  ASSERT_EQ(value.has_value(), c.unixSeconds.has_value()) << c.text;
  if (value) {
    EXPECT_DOUBLE_EQ(value->ToUnixSeconds(), *c.unixSeconds) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, DateTimeParse,
    ::testing::Values(
        DateTimeCase{"1970-01-01T00:00:00Z", 0.0}, DateTimeCase{"2024-06-01T06:00:00Z", 1717221600.0},
        DateTimeCase{"2024-06-01T08:00:00+02:00", 1717221600.0},
        DateTimeCase{"2024-06-01T01:30:00-04:30", 1717221600.0},
        DateTimeCase{"2024-06-01T06:00:00", 1717221600.0},
        DateTimeCase{"2024-06-01T06:00:00.25Z", 1717221600.25},
        DateTimeCase{" 2024-06-01T06:00:00Z\n", 1717221600.0},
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
  const auto value = CDateTime::Parse(" 2024-06-01T08:00:00.500+02:00 ");
  ASSERT_TRUE(value);
  EXPECT_EQ(value->Text(), "2024-06-01T08:00:00.500+02:00");
  EXPECT_TRUE(value->HasTimeZone());
  EXPECT_FALSE(CDateTime::Parse("2024-06-01T08:00:00")->HasTimeZone());
}

class DateTimeFromUnixSeconds : public ::testing::TestWithParam<std::int64_t> {};

TEST_P(DateTimeFromUnixSeconds, WritesUtcTextThatParsesBackToTheInstant) {
  const CDateTime value = CDateTime::FromUnixSeconds(GetParam());
  EXPECT_EQ(value.Text().back(), 'Z');
  const auto back = CDateTime::Parse(value.Text());
  ASSERT_TRUE(back) << value.Text();
  EXPECT_DOUBLE_EQ(back->ToUnixSeconds(), static_cast<double>(GetParam())) << value.Text();
}

INSTANTIATE_TEST_SUITE_P(Table, DateTimeFromUnixSeconds,
                         ::testing::Values(0, -1, 86399, 951782400, 1709164800, 1717221600, 4102444800,
                                           -62135596800 /* 0001-01-01 */));

TEST(DateTime, FromUnixSecondsWritesTheCalendarDate) {
  EXPECT_EQ(CDateTime::FromUnixSeconds(0).Text(), "1970-01-01T00:00:00Z");
  EXPECT_EQ(CDateTime::FromUnixSeconds(1709251199).Text(), "2024-02-29T23:59:59Z");
  EXPECT_EQ(CDateTime::FromUnixSeconds(-1).Text(), "1969-12-31T23:59:59Z");
}

// --- xsd:gYear and fixType -------------------------------------------------

struct YearCase {
  const char* text;
  std::optional<std::int64_t> year;
};
void PrintTo(const YearCase& c, std::ostream* os) { PrintParseCase(c.text, c.year.has_value(), os); }

class GYearParse : public ::testing::TestWithParam<YearCase> {};

TEST_P(GYearParse, AcceptsYearsWithOptionalTimeZone) {
  const std::optional<CGYear> value = CGYear::Parse(GetParam().text);
  ASSERT_EQ(value.has_value(), GetParam().year.has_value()) << GetParam().text;
  if (value) {
    EXPECT_EQ(value->Year(), *GetParam().year);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, GYearParse,
                         ::testing::Values(YearCase{"2024", 2024}, YearCase{"2024Z", 2024},
                                           YearCase{"2024+05:00", 2024}, YearCase{"-0044", -44},
                                           YearCase{"12345", 12345}, YearCase{"024", std::nullopt},
                                           YearCase{"02024", std::nullopt}, YearCase{"0000", std::nullopt},
                                           YearCase{"2024-01", std::nullopt},
                                           YearCase{"MMXXIV", std::nullopt}));

TEST(GYear, FromYearWritesFourDigitsAndRejectsYearZero) {
  EXPECT_EQ(CGYear::FromYear(24)->Text(), "0024");
  EXPECT_EQ(CGYear::FromYear(-44)->Text(), "-0044");
  EXPECT_FALSE(CGYear::FromYear(0).has_value());
}

TEST(Fix, KeepsWhiteSpaceAndCase) {
  EXPECT_EQ(gpx::Fix::Parse("3d"), gpx::EFix::ThreeD);
  EXPECT_EQ(gpx::Fix::Parse("pps"), gpx::EFix::Pps);
  EXPECT_FALSE(gpx::Fix::Parse(" 3d").has_value());
  EXPECT_FALSE(gpx::Fix::Parse("3D").has_value());
  EXPECT_EQ(gpx::Fix::Format(gpx::EFix::TwoD), "2d");
  EXPECT_FALSE(gpx::Fix::IsValid(static_cast<gpx::EFix>(42)));
}

}  // namespace
