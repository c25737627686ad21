// SPDX-License-Identifier: MIT
// Value checks give the verdict of libxml2's validator: lexical spaces of the
// built-in types, every facet, value-space comparison, patterns per step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ostrel/xmldom/value_check.h"

namespace {

using xmldom::CValueCheck;
using xmldom::EValueFacet;
using xmldom::SValueFacet;

// Runs tables of types, facets and texts through compiled value checks. An accepted facet list is
// compiled by Create and the resulting check is asked for a verdict on one text; a second table
// holds facets that Create itself must refuse with a reason. The last test shares one compiled
// check between threads, which Check allows by being callable on a const object. A failed
// compilation is reported here but still returns the empty pointer, so callers assert on the
// result before they use it.
std::unique_ptr<CValueCheck> Compiled(const char* builtin, const std::vector<SValueFacet>& facets) {
  std::unique_ptr<CValueCheck> check;
  std::string failure;
  EXPECT_EQ(CValueCheck::Create(builtin, facets, check, failure), com::S_OK) << failure;
  return check;
}

// The return code and the verdict are separate: a text that is refused still gives S_OK, with
// accepted set to false. Any other code fails the test instead of passing for a refusal.
bool Accepts(const CValueCheck& check, const std::string& text) {
  bool accepted = false;
  EXPECT_EQ(check.Check(text, accepted), com::S_OK);
  return accepted;
}

struct CheckCase {
  const char* name;
  const char* builtin;
  std::vector<SValueFacet> facets;
  const char* text;
  bool accepted;
};
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class ValueCheck : public ::testing::TestWithParam<CheckCase> {};

TEST_P(ValueCheck, GivesTheValidatorsVerdict) {
  const CheckCase& c = GetParam();
  const auto check = Compiled(c.builtin, c.facets);
  // Stops this case when compilation failed, because the next line dereferences the pointer.
  ASSERT_TRUE(check);
  EXPECT_EQ(Accepts(*check, c.text), c.accepted) << c.builtin << " '" << c.text << "'";
}

const std::vector<SValueFacet> kLatitude = {{EValueFacet::MinInclusive, "-90.0"},
                                            {EValueFacet::MaxInclusive, "90.0"}};
// At most 18 digits in all and 5 after the point: 123456789012.12345 has 12 + 5 = 17 digits and
// passes, while 1.123456 has only 7 digits but 6 of them in the fraction and fails.
const std::vector<SValueFacet> kAmount = {
    {EValueFacet::FractionDigits, "5"}, {EValueFacet::TotalDigits, "18"}, {EValueFacet::MinInclusive, "0"}};
// Two steps: the first allows letters or digits, the second only three characters.
const std::vector<SValueFacet> kTwoSteps = {{EValueFacet::Pattern, "[A-Z]+", 0},
                                            {EValueFacet::Pattern, "[0-9]+", 0},
                                            {EValueFacet::Pattern, "...", 1}};

// Lengths are counted in the unit of the type: three two-byte characters are 6 bytes but length 3,
// and the base64 text AAAA is 4 characters but 3 octets. White space is handled before the facets,
// so the token with outer spaces becomes "a b" of length 3, while a string keeps its leading space
// and counts it.
INSTANTIATE_TEST_SUITE_P(
    Table, ValueCheck,
    ::testing::Values(
        CheckCase{"DecimalLexical", "decimal", {}, " -1.50 ", true},
        CheckCase{"DecimalExponentRefused", "decimal", {}, "1e3", false},
        CheckCase{"IntegerFraction", "integer", {}, "1.0", false},
        CheckCase{"ByteRange", "byte", {}, "128", false}, CheckCase{"BooleanOne", "boolean", {}, "1", true},
        CheckCase{"BooleanYes", "boolean", {}, "yes", false},
        CheckCase{"DateTimeZone", "dateTime", {}, "2024-02-29T12:00:00+14:00", true},
        CheckCase{"DateNoLeapDay", "date", {}, "2023-02-29", false},
        CheckCase{"NCNameColon", "NCName", {}, "a:b", false},
        CheckCase{"TokenCollapses", "token", {{EValueFacet::Length, "3"}}, "  a b ", true},
        CheckCase{"StringKeepsSpaces", "string", {{EValueFacet::Length, "3"}}, " ab", true},
        CheckCase{"LengthCountsCharacters",
                  "string",
                  {{EValueFacet::MaxLength, "3"}},
                  "\xc3\xa9\xc3\xa9\xc3\xa9",
                  true},
        CheckCase{"MaxLength", "string", {{EValueFacet::MaxLength, "3"}}, "abcd", false},
        CheckCase{"Base64LengthInOctets", "base64Binary", {{EValueFacet::Length, "3"}}, "AAAA", true},
        CheckCase{"LatitudeBound", "decimal", kLatitude, "90", true},
        CheckCase{"LatitudeAbove", "decimal", kLatitude, "90.0000001", false},
        CheckCase{"AmountDigits", "decimal", kAmount, "123456789012.12345", true},
        CheckCase{"AmountFraction", "decimal", kAmount, "1.123456", false},
        CheckCase{"AmountNegative", "decimal", kAmount, "-1", false},
        CheckCase{"EnumerationInValueSpace", "decimal", {{EValueFacet::Enumeration, "1.50"}}, "1.5", true},
        CheckCase{"EnumerationOther", "decimal", {{EValueFacet::Enumeration, "1.50"}}, "1.51", false},
        CheckCase{"EnumerationOfStrings",
                  "string",
                  {{EValueFacet::Enumeration, "open"}, {EValueFacet::Enumeration, "paid"}},
                  "paid",
                  true},
        CheckCase{
            "EnumerationKeepsStringSpaces", "string", {{EValueFacet::Enumeration, "open"}}, " open", false},
        CheckCase{"PatternWholeValue", "string", {{EValueFacet::Pattern, "[A-Z]{3,3}"}}, "EURO", false},
        CheckCase{"PatternSchemaClass", "string", {{EValueFacet::Pattern, "\\i\\c*"}}, "x-1", true},
        CheckCase{"PatternsOfAStepAreAlternatives", "string", kTwoSteps, "123", true},
        CheckCase{"StepsMustAllHold", "string", kTwoSteps, "1234", false},
        CheckCase{"WhiteSpaceFacetCollapses",
                  "string",
                  {{EValueFacet::WhiteSpace, "collapse"}, {EValueFacet::Pattern, "a b"}},
                  " a   b ",
                  true}));

struct RefusedFacet {
  const char* name;
  const char* builtin;
  SValueFacet facet;
  const char* reason;
};
void PrintTo(const RefusedFacet& c, std::ostream* os) { *os << c.name; }

class RefusedFacets : public ::testing::TestWithParam<RefusedFacet> {};

TEST_P(RefusedFacets, NameTheFacet) {
  std::unique_ptr<CValueCheck> check;
  std::string failure;
  // Create has to fail as a whole: an error code, no check object, and a text that contains the
  // given fragment.
  EXPECT_EQ(CValueCheck::Create(GetParam().builtin, {GetParam().facet}, check, failure), com::E_INVALIDARG);
  EXPECT_FALSE(check);
  EXPECT_NE(failure.find(GetParam().reason), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFacets,
    ::testing::Values(
        RefusedFacet{"BadPattern", "string", {EValueFacet::Pattern, "[A-Z"}, "pattern '[A-Z'"},
        RefusedFacet{"BoundOutsideType", "decimal", {EValueFacet::MaxInclusive, "abc"}, "maxInclusive"},
        RefusedFacet{"UnknownWhiteSpace", "string", {EValueFacet::WhiteSpace, "squeeze"}, "squeeze"},
        RefusedFacet{"UnknownType", "decimals", {EValueFacet::Length, "1"}, "no built-in type"}));

// Compiled checks are shared by every thread of a program.
TEST(ValueCheckThreads, OneCheckServesManyThreadsAtOnce) {
  // The good text has two letters, two digits and 9 more characters, 13 in all and so under the
  // limit of 34. The other text fails the pattern by its lower-case letters.
  const auto check = Compiled(
      "string", {{EValueFacet::Pattern, "[A-Z]{2}[0-9]{2}[A-Z0-9]{1,30}"}, {EValueFacet::MaxLength, "34"}});
  ASSERT_TRUE(check);
  std::vector<std::thread> threads;
  // Each thread counts in its own element and the vector is never resized while they run, so the
  // counters need no lock.
  std::vector<int> wrong(4, 0);
  for (std::size_t t = 0; t < wrong.size(); ++t) {
    // The index is captured by value because the loop variable changes while the threads run; the
    // check and the counters are captured by reference and outlive the threads.
    threads.emplace_back([&, t] {
      for (int i = 0; i < 2000; ++i) {
        bool valid = false;
        // Both flags start at the opposite of the expected verdict, so a call that leaves its flag
        // unwritten counts as wrong.
        bool invalid = true;
        if (check->Check("BG87BANK12345", valid) != com::S_OK || check->Check("bg87", invalid) != com::S_OK ||
            !valid || invalid) {
          ++wrong[t];
        }
      }
    });
  }
  // All threads must have ended before the counters are read and before the check is destroyed.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

}  // namespace
