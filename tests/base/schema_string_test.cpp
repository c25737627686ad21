// SPDX-License-Identifier: MIT
#include "ostrel/base/schema_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace std::string_literals;

// Checks that CSchemaString hands back the text it was built from, converts implicitly from
// std::string and lets a derived class replace ToString through virtual dispatch. Where the
// Itanium ABI applies on x86-64, a last test also pins the virtual-table position of ToString.
struct ValueCase {
  const char* name;
  std::string value;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class CSchemaStringValues : public ::testing::TestWithParam<ValueCase> {};

TEST_P(CSchemaStringValues, GivesBackTheValueUnchanged) {
  const std::string& text = GetParam().value;
  const ostrel::CSchemaString value(text);
  EXPECT_EQ(value.ToString(), text);
  EXPECT_EQ(value.IsEmpty(), text.empty());
  const ostrel::CSchemaString copy(value);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.ToString(), text);
}

// The s suffix builds each string from the literal's full length. "a\0b"s has three characters,
// while a plain char pointer would stop after the first and the embedded NUL would go untested.
INSTANTIATE_TEST_SUITE_P(Texts, CSchemaStringValues,
                         ::testing::Values(ValueCase{"Empty", ""s}, ValueCase{"Plain", "plain"s},
                                           ValueCase{"EmbeddedNul", "a\0b"s},
                                           ValueCase{"Utf8", "caf\xC3\xA9"s},
                                           ValueCase{"Long", std::string(1000, 'x')}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CSchemaString, DefaultIsEmpty) {
  const ostrel::CSchemaString value;
  EXPECT_TRUE(value.IsEmpty());
  EXPECT_EQ(value.ToString(), "");
}

TEST(CSchemaString, ConvertsImplicitlyFromAString) {
  // The parameter is a CSchemaString, so passing a std::string compiles only while the converting
  // constructor is not explicit.
  const auto length = [](const ostrel::CSchemaString& s) { return s.ToString().size(); };
  EXPECT_EQ(length(std::string("four")), 4u);
}

class Bracketed : public ostrel::CSchemaString {
 public:
  using CSchemaString::CSchemaString;
  std::string ToString() const override {
    // The qualified call reaches the base version directly; an unqualified one would call this
    // override again without end.
    return std::string("[").append(CSchemaString::ToString()).append("]");
  }
};

TEST(CSchemaString, ToStringIsVirtual) {
  const std::unique_ptr<ostrel::CSchemaString> value = std::make_unique<Bracketed>("v");
  EXPECT_EQ(value->ToString(), "[v]");
}

#if defined(__GXX_ABI_VERSION) && defined(__x86_64__)
// Callers reach ToString through the third virtual-table entry (after the two
// destructor entries). An Itanium pointer to a virtual member function holds
// 1 + the entry's byte offset in the table.
TEST(CSchemaString, ToStringIsTheThirdVirtualTableEntry) {
  // Declaring another virtual function ahead of ToString, or dropping the virtual destructor,
  // would move its entry and change this pointer.
  auto to_string = &ostrel::CSchemaString::ToString;
  // The pointer is a pair of words, the function part and an adjustment of this; only the first is
  // compared below.
  static_assert(sizeof(to_string) == 2 * sizeof(std::ptrdiff_t));
  std::ptrdiff_t representation[2];
  // The bytes are copied because a member pointer cannot be cast to an integer.
  std::memcpy(representation, &to_string, sizeof representation);
  // With 8-byte pointers the third entry lies at offset 16, so the expected word is 17.
  EXPECT_EQ(representation[0], 1 + 2 * static_cast<std::ptrdiff_t>(sizeof(void*)));
}
#endif

}  // namespace
