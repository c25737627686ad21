// SPDX-License-Identifier: MIT
// Exact decimals and integers: canonical text, value-space comparison, and
// conversions that lose nothing.
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "ostrel/binding.h"

namespace {

using ostrel::binding::CDecimal;
using ostrel::binding::CInteger;

// Checks that CDecimal and CInteger hold numbers exactly, without the rounding of a double or the
// limits of a 64-bit integer. Texts are parsed to an optional, brought to a canonical form and
// compared by value. Conversions to machine integers also give an optional, empty when the value
// has a fraction or does not fit.
struct CanonicalCase {
  const char* text;
  const char* canonical;  // nullptr: not a decimal
};
// The cases have no name of their own, so the input is printed, in quotes that make outer blanks
// visible.
void PrintTo(const CanonicalCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(std::string(c.text));
}

class DecimalText : public ::testing::TestWithParam<CanonicalCase> {};

TEST_P(DecimalText, ReadsToTheCanonicalForm) {
  const auto value = CDecimal::Parse(GetParam().text);
  // ASSERT ends the test on a mismatch; otherwise a text accepted by mistake would be compared
  // with a null pointer below.
  ASSERT_EQ(value.has_value(), GetParam().canonical != nullptr);
  if (value) {
    EXPECT_EQ(value->Text(), GetParam().canonical);
  }
}

// The canonical form drops a plus sign, outer zeros and a bare point, and supplies a zero before
// the point: +007.0100 becomes 7.01. Zero loses its minus sign.
INSTANTIATE_TEST_SUITE_P(Table, DecimalText,
                         ::testing::Values(CanonicalCase{"1.50", "1.5"}, CanonicalCase{"+007.0100", "7.01"},
                                           CanonicalCase{"-0.000", "0"}, CanonicalCase{".5", "0.5"},
                                           CanonicalCase{"5.", "5"}, CanonicalCase{" -12 ", "-12"},
                                           CanonicalCase{"123456789012345678.12345",
                                                         "123456789012345678.12345"},
                                           CanonicalCase{"1e3", nullptr}, CanonicalCase{".", nullptr},
                                           CanonicalCase{"1 2", nullptr}));

TEST(Decimal, KeepsEveryDigitOfLargeAmounts) {
  const auto amount = CDecimal::Parse("999999999999999999.99999");
  ASSERT_TRUE(amount);
  EXPECT_EQ(amount->Text(), "999999999999999999.99999");
  // 18 digits before the point and 5 after it make 23.
  EXPECT_EQ(amount->TotalDigits(), 23);
  EXPECT_EQ(amount->FractionDigits(), 5);
  EXPECT_NE(*amount, *CDecimal::Parse("999999999999999999.99998"));  // a double could not tell them apart
}

TEST(Decimal, ComparesInTheValueSpace) {
  EXPECT_EQ(*CDecimal::Parse("1.50"), *CDecimal::Parse("1.5"));
  EXPECT_LT(*CDecimal::Parse("-10"), *CDecimal::Parse("-9.99"));
  EXPECT_LT(*CDecimal::Parse("9.99"), *CDecimal::Parse("10"));
  EXPECT_LT(*CDecimal::Parse("0.05"), *CDecimal::Parse("0.5"));
  // For negative numbers the order of magnitudes is reversed: 0.05 is less than 0.5, so -0.05 is
  // the greater.
  EXPECT_GT(*CDecimal::Parse("-0.05"), *CDecimal::Parse("-0.5"));
  EXPECT_EQ(CDecimal(7), *CDecimal::Parse("7.000"));
}

TEST(Decimal, FromADoubleIsTheShortestTextThatReadsBack) {
  EXPECT_EQ(CDecimal(46.5512345).Text(), "46.5512345");
  // The exact binary value of this double has many more digits; 0.1 is the shortest text that
  // reads back to it.
  EXPECT_EQ(CDecimal(0.1).Text(), "0.1");
  EXPECT_EQ(CDecimal(-0.0).Text(), "0");
  EXPECT_EQ(CDecimal(1e22).Text(), "10000000000000000000000");
  EXPECT_EQ(CDecimal(46.5512345).ToDouble(), 46.5512345);
  // A decimal has no form for NaN or infinity, so the constructor throws.
  EXPECT_THROW(CDecimal{std::numeric_limits<double>::quiet_NaN()}, std::invalid_argument);
  EXPECT_THROW(CDecimal{std::numeric_limits<double>::infinity()}, std::invalid_argument);
}

TEST(Decimal, WholeValuesConvertToIntegers) {
  // The zero fraction does not count, so the value is whole; 42.5 is not.
  EXPECT_EQ(CDecimal::Parse("-42.0")->ToInt64(), -42);
  EXPECT_FALSE(CDecimal::Parse("42.5")->ToInt64());
  // This is one more than the largest signed 64-bit value.
  EXPECT_FALSE(CDecimal::Parse("9223372036854775808")->ToInt64());
}

TEST(Integer, IsExactBeyondSixtyFourBits) {
  const auto big = CInteger::Parse("+000123456789012345678901234");
  ASSERT_TRUE(big);
  EXPECT_EQ(big->Text(), "123456789012345678901234");
  // The value has 24 digits, while a signed 64-bit integer holds at most 19.
  EXPECT_FALSE(big->ToInt64());
  EXPECT_LT(*CInteger::Parse("9223372036854775807"), *big);
  EXPECT_EQ(*CInteger::Parse("-0"), CInteger(0));
  // Passing through a signed type would turn this value into -1.
  EXPECT_EQ(CInteger(std::numeric_limits<std::uint64_t>::max()).ToUInt64(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_FALSE(CInteger::Parse("1.0"));
}

}  // namespace
