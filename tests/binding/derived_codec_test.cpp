// SPDX-License-Identifier: MIT
// The codecs of generated simple types: restrictions (bounds read in C++,
// every facet written with the validator's verdict), enumerations, lists
// and unions, written here the way ostrel-xsd writes them.
#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

#include "ostrel/binding.h"

// A named namespace: codec structs mirror generated code, whose kName and
// kExpected only some paths read (clang flags them unused in an anonymous one).
namespace derived_codec_test {

using namespace ostrel::binding;
using xmldom::EValueFacet;

// The struct passes itself to its base, which is how Restriction reaches the facets declared here.
// Both bounds are inclusive, so 90 is valid and 90.0000001 is not.
struct Latitude : Restriction<xs::Decimal, Latitude> {
  static constexpr std::string_view kName = "latitudeType";
  static constexpr std::string_view kExpected = "a decimal from -90.0 to 90.0";
  static constexpr SFacet kFacets[] = {{EValueFacet::MinInclusive, "-90.0"},
                                       {EValueFacet::MaxInclusive, "90.0"}};
};

// Only the exclusive minimum is a bound that IsValid tests, and it refuses 0 itself. The digit
// counts are tested by MeetsFacets on the written text, where 12.345 fails for its third fraction
// digit.
struct Amount : Restriction<xs::Decimal, Amount> {
  static constexpr std::string_view kName = "Amount";
  static constexpr std::string_view kExpected = "an amount";
  static constexpr SFacet kFacets[] = {
      {EValueFacet::FractionDigits, "2"}, {EValueFacet::TotalDigits, "18"}, {EValueFacet::MinExclusive, "0"}};
};

// With a pattern and no bounds, IsValid accepts any string that was read, even EURO. MeetsFacets
// is what refuses it.
struct Currency : Restriction<xs::String, Currency> {
  static constexpr std::string_view kName = "CurrencyCode";
  static constexpr std::string_view kExpected = "three capital letters";
  static constexpr SFacet kFacets[] = {{EValueFacet::Pattern, "[A-Z]{3,3}"}};
};

// The enumerators and kValues are tied by position alone, so both must be kept in the same order
// and of the same length.
enum class ERate { Value1_50, Value2 };
struct Rate : Enumeration<xs::Decimal, Rate, ERate> {
  static constexpr std::string_view kName = "Rate";
  static constexpr std::string_view kExpected = "one of 1.50, 2";
  static constexpr std::array<std::string_view, 2> kValues = {"1.50", "2"};
};

enum class EStatus { Open, Paid };
struct Status : Enumeration<xs::Token, Status, EStatus> {
  static constexpr std::string_view kName = "Status";
  static constexpr std::string_view kExpected = "one of open, paid";
  static constexpr std::array<std::string_view, 2> kValues = {"open", "paid"};
};

// For a list, MaxLength counts items and not characters: "1 2 3" is five characters long but meets
// a limit of 3. The pattern applies to the whole text, which is why it has to allow the space
// between items.
struct ShortList {
  static constexpr SFacet kFacets[] = {{EValueFacet::MaxLength, "3"}, {EValueFacet::Pattern, "[0-9 ]+"}};
};
using Numbers = List<xs::Int, ShortList>;
using DateOrNumber = Union<NoFacets, xs::Int, xs::Date>;

// From libxml2's schema suite: date_0 and dur_0.
struct SuiteDate : Restriction<xs::Date, SuiteDate> {
  static constexpr std::string_view kName = "date1";
  static constexpr std::string_view kExpected = "a date after 1996-05-19, before 2002-05-19";
  static constexpr SFacet kFacets[] = {{EValueFacet::MaxExclusive, "2002-05-19"},
                                       {EValueFacet::MinExclusive, "1996-05-19"}};
};
// Durations are only partly ordered, so a value passes a bound only when it is definitely on the
// right side of it. P30D is neither less nor more than P1M and therefore fails the maximum.
struct SuiteMonth : Restriction<xs::Duration, SuiteMonth> {
  static constexpr std::string_view kName = "month1";
  static constexpr std::string_view kExpected = "less than a month";
  static constexpr SFacet kFacets[] = {{EValueFacet::MinExclusive, "P0M"},
                                       {EValueFacet::MaxExclusive, "P1M"}};
};
// KML's longitude.
struct Longitude : Restriction<xs::Double, Longitude> {
  static constexpr std::string_view kName = "angle180Type";
  static constexpr std::string_view kExpected = "a double from -180 to 180";
  static constexpr SFacet kFacets[] = {{EValueFacet::MinInclusive, "-180"},
                                       {EValueFacet::MaxInclusive, "180"}};
};
// The bound is written with spaces around it on purpose: the facet's own text has to be read with
// its white space removed, or no value could be compared with it.
struct NotNegative : Restriction<xs::Float, NotNegative> {
  static constexpr std::string_view kName = "notNegative";
  static constexpr std::string_view kExpected = "a float of at least 0";
  static constexpr SFacet kFacets[] = {{EValueFacet::MinInclusive, " 0 "}};
};
// Digits and Percent share a base and differ in the kind of facet. The pattern here makes " 12 "
// readable, while the bounds of Percent leave the spaces in place and the same text is refused.
struct Digits : Restriction<xs::Int, Digits> {
  static constexpr std::string_view kName = "digits";
  static constexpr std::string_view kExpected = "digits";
  static constexpr SFacet kFacets[] = {{EValueFacet::Pattern, "[0-9]+"}};
};
struct Percent : Restriction<xs::Int, Percent> {
  static constexpr std::string_view kName = "percent";
  static constexpr std::string_view kExpected = "an int from 0 to 100";
  static constexpr SFacet kFacets[] = {{EValueFacet::MinInclusive, "0"}, {EValueFacet::MaxInclusive, "100"}};
};
// The second value is declared with spaces around it and is still matched by "\t2\n", since both
// sides are compared as ints.
enum class ELevel { One, Two };
struct Level : Enumeration<xs::Int, Level, ELevel> {
  static constexpr std::string_view kName = "level";
  static constexpr std::string_view kExpected = "1 or 2";
  static constexpr std::array<std::string_view, 2> kValues = {"1", " 2 "};
};

// Both steps are needed for a verdict: Parse refuses text outside the base type's lexical forms,
// and IsValid then applies the bounds. "-95" as a Latitude passes the first and fails the second.
template <typename Codec>
bool Reads(const char* text) {
  const auto value = Codec::Parse(text);
  return value.has_value() && Codec::IsValid(*value);
}

// The codec is held as a plain function pointer, so one table can mix codecs whose value types
// differ.
struct ReadCase {
  const char* name;
  bool (*reads)(const char* text);
  const char* text;
  bool valid;  // the validator's verdict
};
// Gives the test framework a readable name for a case instead of a dump of its bytes.
void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class ReadsAsTheValidator : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadsAsTheValidator, AcceptsExactlyWhatValidates) {
  EXPECT_EQ(GetParam().reads(GetParam().text), GetParam().valid) << GetParam().text;
}

// The generator at the end turns each name into part of the test's name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadsAsTheValidator,
    ::testing::Values(
        // A date with a time zone against a bound without: compared as if both were in UTC.
        ReadCase{"ZonedDateBelowZonelessBound", Reads<SuiteDate>, "2002-05-18Z", true},
        ReadCase{"ZonedDateMeetingZonelessBound", Reads<SuiteDate>, "2002-05-19Z", false},
        ReadCase{"ZonelessDateBelowBound", Reads<SuiteDate>, "2002-05-18", true},
        // A month is 28 to 31 days: 27 days are less, 30 are neither less nor more.
        ReadCase{"DaysBelowAMonth", Reads<SuiteMonth>, "P0Y27D", true},
        ReadCase{"DaysNotOrderedAgainstAMonth", Reads<SuiteMonth>, "P30D", false},
        ReadCase{"DaysBeyondAMonth", Reads<SuiteMonth>, "P32D", false},
        // Below the smallest denormal: zero, not infinity.
        ReadCase{"LongitudeBelowTheSmallestDenormal", Reads<Longitude>, "1e-400", true},
        ReadCase{"LongitudeBeyondTheLargestDouble", Reads<Longitude>, "1e400", false},
        ReadCase{"FloatBelowTheSmallestDenormal", Reads<NotNegative>, "-1e-50", true},
        // NaN comes after every number for the validator.
        ReadCase{"NaNAboveALowerBound", Reads<NotNegative>, "NaN", true},
        ReadCase{"NaNAboveAnUpperBound", Reads<Longitude>, "NaN", false},
        // White space: a pattern has the validator collapse the text first.
        ReadCase{"IntWithSpacesAndAPattern", Reads<Digits>, " 12 ", true},
        ReadCase{"IntWithSpacesAndBounds", Reads<Percent>, " 12 ", false},
        ReadCase{"IntEnumerationWithSpaces", Reads<Level>, "\t2\n", true},
        ReadCase{"UnionMemberWithSpaces", Reads<DateOrNumber>, " 42 ", true},
        ReadCase{"PlainIntWithSpaces", Reads<xs::Int>, " 12 ", false},
        ReadCase{"DateWithLeadingSpace", Reads<xs::Date>, " 2002-05-18", false},
        ReadCase{"TimeWithLeadingSpace", Reads<xs::Time>, " 12:00:00", true},
        // libxml2 reads a sign with nothing but white space after it as 0,
        // an exponent without digits as a power of 0, and passes over
        // characters outside Base64's alphabet.
        ReadCase{"DecimalSignAlone", Reads<xs::Decimal>, "- ", true},
        ReadCase{"DoubleExponentWithoutDigits", Reads<xs::Double>, "1e-", true},
        ReadCase{"DurationBarePoint", Reads<xs::Duration>, "PT1.S", true},
        ReadCase{"Base64StrayCharacter", Reads<xs::Base64Binary>, "AAAA*", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Restrictions whose patterns the canonical text of a value breaks.
template <typename Base, FixedName Pattern>
struct Patterned : Restriction<Base, Patterned<Base, Pattern>> {
  // The pattern is a template argument, so each pattern makes a type of its own and its text is
  // available at compile time for the facet table.
  static constexpr std::string_view kName = "patterned";
  static constexpr std::string_view kExpected = Pattern.View();
  static constexpr SFacet kFacets[] = {{EValueFacet::Pattern, Pattern.View()}};
};
// vdv-first4_0 of libxml2's schema suite.
struct Isbn : Restriction<xs::UnsignedLong, Isbn> {
  // The two facets look at different things. TotalDigits counts the digits of the number, and the
  // pattern tests the written text. 0836217462 is the nine-digit number 836217462, which meets the
  // pattern only when it is padded back to ten characters.
  static constexpr std::string_view kName = "isbn";
  static constexpr std::string_view kExpected = "ten digits";
  static constexpr SFacet kFacets[] = {{EValueFacet::TotalDigits, "10"}, {EValueFacet::Pattern, "\\d{10}"}};
};

// The text must be one the codec can parse, as the result is dereferenced without a test. Facets
// are not checked at this point: 12345678901 parses as an Isbn and is turned down only by Written,
// which then returns nothing.
template <typename Codec>
std::optional<std::string> WrittenFrom(const char* text) {
  return Codec::Written(*Codec::Parse(text));
}

struct WrittenCase {
  const char* name;
  std::optional<std::string> (*written)(const char* text);
  const char* value;                // read as the codec reads it
  std::optional<std::string> form;  // what is written for it; none when no form meets the facets
};
void PrintTo(const WrittenCase& c, std::ostream* os) { *os << c.name; }

class WritesAFormMeetingTheFacets : public ::testing::TestWithParam<WrittenCase> {};

TEST_P(WritesAFormMeetingTheFacets, OfTheSameValue) {
  // Written starts from the parsed value and not from the text, so the original spelling is gone.
  // For the value 42 and a pattern of six digits, it has to find 000042 among the value's other
  // forms.
  const std::optional<std::string> written = GetParam().written(GetParam().value);
  // Comparing the optionals covers both outcomes: a form that meets the facets, or none. The value
  // -5 has none under a pattern that demands a plus sign, since a plus would change the value.
  EXPECT_EQ(written, GetParam().form);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WritesAFormMeetingTheFacets,
    ::testing::Values(
        WrittenCase{"CanonicalWhereItMeetsThem", WrittenFrom<Isbn>, "1234567890", "1234567890"},
        WrittenCase{"LeadingZeros", WrittenFrom<Isbn>, "0836217462", "0836217462"},
        WrittenCase{"NoFormOfTooManyDigits", WrittenFrom<Isbn>, "12345678901", std::nullopt},
        WrittenCase{"PlusSign", WrittenFrom<Patterned<xs::Int, "\\+[0-9]+">>, "5", "+5"},
        WrittenCase{"NegativeNumbersKeepTheirSign", WrittenFrom<Patterned<xs::Int, "\\+[0-9]+">>, "-5",
                    std::nullopt},
        WrittenCase{"CentsOfAnAmount", WrittenFrom<Patterned<xs::Decimal, "[0-9]+\\.[0-9]{2}">>, "12.5",
                    "12.50"},
        WrittenCase{"CentsOfAWholeAmount", WrittenFrom<Patterned<xs::Decimal, "[0-9]+\\.[0-9]{2}">>, "12",
                    "12.00"},
        WrittenCase{"PaddedInteger", WrittenFrom<Patterned<xs::Integer, "[0-9]{6}">>, "42", "000042"},
        WrittenCase{"ScientificDouble", WrittenFrom<Patterned<xs::Double, "[0-9]\\.[0-9]+E[0-9]+">>, "1500",
                    "1.5E3"},
        WrittenCase{"FixedFloat", WrittenFrom<Patterned<xs::Float, "[0-9]+\\.[0-9]+">>, "1e3", "1000.0"},
        WrittenCase{"BooleanAsDigit", WrittenFrom<Patterned<xs::Boolean, "[01]">>, "true", "1"},
        WrittenCase{"UtcSpelledOut", WrittenFrom<Patterned<xs::DateTime, ".*\\+00:00">>,
                    "2024-06-01T12:00:00Z", "2024-06-01T12:00:00+00:00"},
        WrittenCase{"Milliseconds", WrittenFrom<Patterned<xs::Time, "[0-9:]{8}\\.[0-9]{3}">>, "12:00:00.5",
                    "12:00:00.500"},
        WrittenCase{"LowerCaseHex", WrittenFrom<Patterned<xs::HexBinary, "[0-9a-f]+">>, "AB0F", "ab0f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Restriction, ReadingChecksTheBoundsInCpp) {
  EXPECT_TRUE(Latitude::IsValid(*Latitude::Parse("90")));
  // Decimals are compared exactly, so even an excess in the seventh fraction digit counts.
  EXPECT_FALSE(Latitude::IsValid(*Latitude::Parse("90.0000001")));
  EXPECT_FALSE(Latitude::IsValid(*Latitude::Parse("-95")));
  EXPECT_FALSE(Amount::IsValid(*Amount::Parse("0")));
}

TEST(Restriction, WritingChecksEveryFacetWithTheValidator) {
  EXPECT_TRUE(Amount::MeetsFacets("12.34"));
  EXPECT_FALSE(Amount::MeetsFacets("12.345"));  // fractionDigits: not a bound, the validator's part
  EXPECT_TRUE(Currency::MeetsFacets("EUR"));
  EXPECT_FALSE(Currency::MeetsFacets("EURO"));
  EXPECT_TRUE(Currency::IsValid("EURO"));  // patterns are no read-time test
}

TEST(Enumeration, MatchesInTheBaseTypesValueSpace) {
  // 1.5 and the declared 1.50 are the same decimal, so the match does not depend on how the value
  // is spelled.
  EXPECT_EQ(Rate::Parse("1.5"), ERate::Value1_50);
  EXPECT_EQ(Rate::Parse(" 2.000 "), ERate::Value2);
  EXPECT_FALSE(Rate::Parse("3"));
  // Writing gives the declared spelling with its trailing zero, not the shorter form that was
  // read.
  EXPECT_EQ(Rate::Format(ERate::Value1_50), "1.50");
  EXPECT_EQ(Status::Parse("  paid "), EStatus::Paid);  // token collapses
  EXPECT_FALSE(Status::Parse("Paid"));
  // An enum can hold a number outside its enumerators through a cast. 7 lies beyond the two
  // declared values, so it has to be refused before anything is written for it.
  EXPECT_FALSE(Status::IsValid(static_cast<EStatus>(7)));
}

TEST(List, CountsItemsAndChecksPatternsOnTheWholeText) {
  // Runs of spaces and line breaks count as one separator, and those at the ends add no empty
  // items.
  const auto numbers = Numbers::Parse(" 1  2\n3 ");
  ASSERT_TRUE(numbers);
  EXPECT_EQ(*numbers, (std::vector<std::int32_t>{1, 2, 3}));
  EXPECT_EQ(Numbers::Format(*numbers), "1 2 3");
  EXPECT_TRUE(Numbers::IsValid(*numbers));
  // Four items exceed the MaxLength of 3.
  EXPECT_FALSE(Numbers::IsValid({1, 2, 3, 4}));
  // One unreadable item makes the whole list unreadable, rather than being left out.
  EXPECT_FALSE(Numbers::Parse("1 x"));
  EXPECT_TRUE(Numbers::MeetsFacets("1 2"));
  // The items are compared as ints, so 01 equals 1 and +2 equals 2.
  EXPECT_TRUE(Numbers::Equal(*Numbers::Parse("01 2"), *Numbers::Parse("1 +2")));
}

TEST(Union, TakesAnyMemberAndComparesAsTheFirstThatReads) {
  EXPECT_TRUE(DateOrNumber::Parse("2024-01-01"));
  EXPECT_TRUE(DateOrNumber::Parse("42"));
  EXPECT_FALSE(DateOrNumber::Parse("x"));
  // The values of this union are texts. Int comes first and reads both, so they are compared as
  // the number 42.
  EXPECT_TRUE(DateOrNumber::Equal("042", "42"));
  // Int reads the first text and not the second, so the two belong to different members and cannot
  // be equal.
  EXPECT_FALSE(DateOrNumber::Equal("42", "2024-01-01"));
}

TEST(Lexical, BinaryAndFloatingFormsWriteWhatTheyRead) {
  const CBytes bytes = {0x00, 0xFF, 0x10, 0x7E};
  EXPECT_EQ(xs::HexBinary::Format(bytes), "00FF107E");
  // The first three bytes give the four characters AP8Q. The one byte left over gives fg and two
  // padding signs.
  EXPECT_EQ(xs::Base64Binary::Format(bytes), "AP8Qfg==");
  EXPECT_EQ(xs::Base64Binary::Parse("AP8Q fg=="), bytes);
  // 0.1 has no exact binary form, so the shortest text that reads back to the same double is
  // expected, not a long run of digits.
  EXPECT_EQ(xs::Double::Format(0.1), "0.1");
  EXPECT_EQ(xs::Double::Format(-std::numeric_limits<double>::infinity()), "-INF");
  // In the value space NaN equals itself, unlike with the == of C++, so Equal cannot simply
  // compare the two doubles.
  EXPECT_TRUE(xs::Double::Equal(*xs::Double::Parse("NaN"), *xs::Double::Parse("NaN")));
  EXPECT_EQ(xs::Float::Parse("0.1"), 0.1f);
}

}  // namespace derived_codec_test
