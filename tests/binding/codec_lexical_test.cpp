// SPDX-License-Identifier: MIT
// Every codec of a built-in type reads exactly the texts that libxml2's
// validator accepts for that type: each text of the table is put to both.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ostrel/binding.h"

namespace {

namespace xs = ostrel::binding::xs;

// The validator's verdict for a built-in type without facets.
bool ValidatorAccepts(std::string_view builtin, const std::string& text) {
  // Create hands the check back through this pointer and any reason for failing through the
  // string, which the assertion below prints. The empty facet list leaves the bare built-in type.
  std::unique_ptr<xmldom::CValueCheck> check;
  std::string failure;
  EXPECT_EQ(xmldom::CValueCheck::Create(builtin, {}, check, failure), com::S_OK) << failure;
  bool accepted = false;
  // The status only says that the check ran; the verdict comes back in the flag. A refused text
  // must therefore still give S_OK.
  EXPECT_EQ(check->Check(text, accepted), com::S_OK);
  return accepted;
}

// Acceptance takes two steps, as either may refuse: Parse must give a value, and IsValid must then
// agree to it. Testing Parse alone would miss limits that are checked on the value.
template <typename Codec>
bool CodecAccepts(const std::string& text) {
  const auto value = Codec::Parse(text);
  return value.has_value() && Codec::IsValid(*value);
}

// One row pairs the validator's name for a type with its codec and the texts to try. The codec is
// a plain function pointer, so instantiations of CodecAccepts for unrelated codec types fit in the
// same table.
struct LexicalCase {
  std::string builtin;
  bool (*codec)(const std::string&);
  std::vector<std::string> texts;
};
void PrintTo(const LexicalCase& c, std::ostream* os) { *os << c.builtin; }

class CodecLexicalSpace : public ::testing::TestWithParam<LexicalCase> {};

// No expected verdicts are stored: the test asks only that both sides agree, whether they accept
// or refuse. A text can thus be added to a list without working out its verdict for each type that
// uses the list.
TEST_P(CodecLexicalSpace, AgreesWithTheValidator) {
  const LexicalCase& c = GetParam();
  for (const std::string& text : c.texts) {
    // EXPECT lets the loop go on after a mismatch, so one run reports every text on which the two
    // sides differ, with its type.
    EXPECT_EQ(c.codec(text), ValidatorAccepts(c.builtin, text)) << c.builtin << " '" << text << "'";
  }
}

// Shared by decimal, float and double, which differ over exponents and special values: 1e3 is a
// float but not a decimal. The rest probes signs, bare points, inner blanks and letter case.
const std::vector<std::string> kNumbers = {"0",    "-0",  "+7",   "007",    "1.",  ".5",   "1.50",
                                           " 12 ", "1e3", "1E-3", "1.5e+2", ".",   "+",    "",
                                           "--1",  "1 2", "0x10", "1,5",    "INF", "-INF", "+INF",
                                           "NaN",  "nan", "inf",  "e5",     "1e",  "1.e2", "-.5E1"};
// Mostly the limits of the sized types, each with the value just past it. For instance, 127 fits a
// byte and 128 does not, yet 128 still fits a short and an unsignedByte. The last entry is beyond
// 64 bits, so only the unbounded types can take it, and 1.0 tests that a zero fraction does not
// make an integer.
const std::vector<std::string> kIntegers = {"0",
                                            "-0",
                                            "+1",
                                            "127",
                                            "128",
                                            "-128",
                                            "-129",
                                            "255",
                                            "256",
                                            "32767",
                                            "32768",
                                            "-32768",
                                            "2147483647",
                                            "2147483648",
                                            "-2147483649",
                                            "4294967295",
                                            "4294967296",
                                            "9223372036854775807",
                                            "9223372036854775808",
                                            "-9223372036854775808",
                                            "-9223372036854775809",
                                            "18446744073709551615",
                                            "18446744073709551616",
                                            "-1",
                                            "1.0",
                                            "",
                                            "99999999999999999999999999"};
// The February dates test the century rule: 1900 is divisible by 100 but not by 400 and has no
// 29th, while 2000 has one. Other entries test year zero, a padded and a five-digit year, short
// months, and the time-zone limit of 14:00 with 14:01 just past it.
const std::vector<std::string> kDates = {
    "2024-02-29",      "2023-02-29",   "1900-02-29",         "2000-02-29",       "-0044-03-15",
    "0000-01-01",      "02024-01-01",  "12024-01-01",        "2024-1-01",        "2024-13-01",
    "2024-04-31",      "2024-06-01Z",  "2024-06-01+14:00",   "2024-06-01+14:01", "2024-06-01-05:30",
    "2024-06-01+0500", " 2024-06-01 ", "2024-06-01T00:00:00"};
// Hour 24 is allowed only with zero minutes and seconds, so 24:00:00.5 tests the fraction as well.
// Second 60, missing seconds, a blank in place of T and a point without digits are further edges.
const std::vector<std::string> kDateTimes = {
    "2024-06-01T06:00:00Z",  "2024-06-01T06:00:00.250+02:00", "2024-06-01T24:00:00",
    "2024-06-01T24:00:00.5", "2024-06-01T23:59:60",           "2024-06-01T06:00Z",
    "2024-06-01 06:00:00",   "2024-06-01T06:00:00.",          "2024-06-01T6:00:00",
    "-2024-06-01T06:00:00",  "2024-06-01T06:00:00-14:00"};
// The same edges as above without a date, with minute 60 and hour 25 added.
const std::vector<std::string> kTimes = {"06:00:00", "24:00:00", "23:59:59.999", "06:00:00Z",     "6:00:00",
                                         "06:00",    "06:60:00", "25:00:00",     "12:00:00+01:00"};
// Five types share this list, so a text that is right for one is also a wrong form for the others:
// ---31 is a gDay but not a gYear. --02-29 carries no year, so the day has to be judged without
// knowing whether the year is a leap year.
const std::vector<std::string> kGregorian = {"2024",    "-0044", "0000",  "024",     "2024Z",     "2024-06",
                                             "2024-13", "--06",  "--13",  "--06-30", "--06-31",   "--02-29",
                                             "---31",   "---32", "---00", "--06--",  "2024+05:00"};
// A duration needs at least one component, and a T needs one after it, which rules out P and PT.
// Components keep a fixed order, only seconds take a fraction, and that fraction needs a digit
// before the point. A minus sign belongs before the P, not inside as in P-1D.
const std::vector<std::string> kDurations = {
    "P1Y",   "P1Y2M3DT4H5M6.7S", "-P1D",  "PT1M",  "P1M",  "PT", "P",
    "P1D2Y", "PT1.5S",           "PT.5S", "P1.5D", "P-1D", "1D", "PT36H",
    " P1D "};
// Only the lower-case words and the two digits are booleans; the blanks around true test
// white-space collapsing.
const std::vector<std::string> kBooleans = {"true", "false", "1", "0", " true ", "TRUE", "yes", ""};
// Used for both hexBinary and base64Binary, whose length rules differ: 0F is one hex byte but too
// short for base64. In AB== the second character has bits left over beyond the single byte that
// are not zero, unlike in AA==.
const std::vector<std::string> kBinary = {"",           "0F",       "0f",   "0",        "0G",      "AAAA",
                                          "AA==",       "AAA=",     "AB==", "AAA",      "A===",    "AA AA",
                                          "AAAA\nAAAA", "  AAAA  ", "AA=A", "Zm9vYg==", "Zm9vYh=="};
// The four name types differ at the edges: NMTOKEN may begin with a digit or hyphen, and Name
// allows the colon that NCName and ID refuse. The escaped bytes are UTF-8: an accented letter,
// then a combining accent that may follow a letter but not start a name.
const std::vector<std::string> kNames = {"a",         "_a",      "a-b", "a.b", "1a",  "-a",
                                         "a:b",       ":a",      "a b", "",    " a ", "\xc3\xa9t\xc3\xa9",
                                         "a\xcc\x81", "x_1.2-3", "xml"};
// Subtags hold one to eight characters and the first takes letters only, so nine letters, 123 and
// a trailing hyphen mark the limits.
const std::vector<std::string> kLanguages = {"en",  "en-US",     "x-klingon",    "i-default",  "en-",
                                             "123", "abcdefghi", "en-abcdefghi", "de-CH-1996", " en "};
// The three string types treat white space differently, but only acceptance is compared here, not
// the text that results.
const std::vector<std::string> kStrings = {"", " a ", "a\tb", "a\nb", "a  b", "\xc3\xa9"};

// The first field of a row serves three ends: it selects the validator's type, labels failures
// and, through the lambda at the end, names the test. It must therefore be a real built-in name
// and appear once. A new built-in type needs one more row and, if no list suits it, a new list.
INSTANTIATE_TEST_SUITE_P(
    Table, CodecLexicalSpace,
    ::testing::Values(LexicalCase{"decimal", CodecAccepts<xs::Decimal>, kNumbers},
                      LexicalCase{"float", CodecAccepts<xs::Float>, kNumbers},
                      LexicalCase{"double", CodecAccepts<xs::Double>, kNumbers},
                      LexicalCase{"integer", CodecAccepts<xs::Integer>, kIntegers},
                      LexicalCase{"nonNegativeInteger", CodecAccepts<xs::NonNegativeInteger>, kIntegers},
                      LexicalCase{"positiveInteger", CodecAccepts<xs::PositiveInteger>, kIntegers},
                      LexicalCase{"nonPositiveInteger", CodecAccepts<xs::NonPositiveInteger>, kIntegers},
                      LexicalCase{"negativeInteger", CodecAccepts<xs::NegativeInteger>, kIntegers},
                      LexicalCase{"long", CodecAccepts<xs::Long>, kIntegers},
                      LexicalCase{"int", CodecAccepts<xs::Int>, kIntegers},
                      LexicalCase{"short", CodecAccepts<xs::Short>, kIntegers},
                      LexicalCase{"byte", CodecAccepts<xs::Byte>, kIntegers},
                      LexicalCase{"unsignedLong", CodecAccepts<xs::UnsignedLong>, kIntegers},
                      LexicalCase{"unsignedInt", CodecAccepts<xs::UnsignedInt>, kIntegers},
                      LexicalCase{"unsignedShort", CodecAccepts<xs::UnsignedShort>, kIntegers},
                      LexicalCase{"unsignedByte", CodecAccepts<xs::UnsignedByte>, kIntegers},
                      LexicalCase{"boolean", CodecAccepts<xs::Boolean>, kBooleans},
                      LexicalCase{"date", CodecAccepts<xs::Date>, kDates},
                      LexicalCase{"dateTime", CodecAccepts<xs::DateTime>, kDateTimes},
                      LexicalCase{"time", CodecAccepts<xs::Time>, kTimes},
                      LexicalCase{"gYear", CodecAccepts<xs::GYear>, kGregorian},
                      LexicalCase{"gYearMonth", CodecAccepts<xs::GYearMonth>, kGregorian},
                      LexicalCase{"gMonth", CodecAccepts<xs::GMonth>, kGregorian},
                      LexicalCase{"gMonthDay", CodecAccepts<xs::GMonthDay>, kGregorian},
                      LexicalCase{"gDay", CodecAccepts<xs::GDay>, kGregorian},
                      LexicalCase{"duration", CodecAccepts<xs::Duration>, kDurations},
                      LexicalCase{"hexBinary", CodecAccepts<xs::HexBinary>, kBinary},
                      LexicalCase{"base64Binary", CodecAccepts<xs::Base64Binary>, kBinary},
                      LexicalCase{"NCName", CodecAccepts<xs::NCName>, kNames},
                      LexicalCase{"ID", CodecAccepts<xs::ID>, kNames},
                      LexicalCase{"Name", CodecAccepts<xs::Name>, kNames},
                      LexicalCase{"NMTOKEN", CodecAccepts<xs::NMTOKEN>, kNames},
                      LexicalCase{"language", CodecAccepts<xs::Language>, kLanguages},
                      LexicalCase{"string", CodecAccepts<xs::String>, kStrings},
                      LexicalCase{"token", CodecAccepts<xs::Token>, kStrings},
                      LexicalCase{"normalizedString", CodecAccepts<xs::NormalizedString>, kStrings}),
    [](const auto& info) { return info.param.builtin; });

}  // namespace
