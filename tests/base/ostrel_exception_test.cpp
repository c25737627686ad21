// SPDX-License-Identifier: MIT
#include "ostrel/base/ostrel_exception.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using ostrel::COstrelException;

// One row of the table. The name also becomes the suffix of the test's name, so it must be unique
// and made of letters and digits.
struct ExceptionCase {
  const char* name;
  int code;
  std::string message;
  bool systemError;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of the raw bytes of the struct.
void PrintTo(const ExceptionCase& c, std::ostream* os) { *os << c.name; }

class COstrelExceptionTable : public ::testing::TestWithParam<ExceptionCase> {};

TEST_P(COstrelExceptionTable, KeepsCodeMessageAndFlag) {
  const ExceptionCase& c = GetParam();
  const COstrelException e(c.code, c.message, c.systemError);
  EXPECT_EQ(e.GetCode(), c.code);
  EXPECT_EQ(e.GetMessage(), c.message);
  // EXPECT_STREQ tells a null pointer from an empty string, so the EmptyMessage case also requires
  // what() to return a real "".
  EXPECT_STREQ(e.what(), c.message.c_str());
  EXPECT_EQ(e.IsSystemError(), c.systemError);
}

// The rows cover zero, negative and positive codes, both flag values, an empty message, and one of
// 500 characters that a short fixed buffer would cut off.
INSTANTIATE_TEST_SUITE_P(Values, COstrelExceptionTable,
                         ::testing::Values(ExceptionCase{"ZeroCode", 0, "Invalid index", false},
                                           ExceptionCase{"Negative", -5, "disk full", true},
                                           ExceptionCase{"EmptyMessage", 7, "", false},
                                           ExceptionCase{"LongMessage", 1, std::string(500, 'm'), false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(COstrelException, CopiesAndAssignsAllParts) {
  const COstrelException original(3, "original", true);
  const COstrelException copy(original);  // NOLINT(performance-unnecessary-copy-initialization)
  EXPECT_EQ(copy.GetCode(), 3);
  EXPECT_EQ(copy.GetMessage(), "original");
  EXPECT_TRUE(copy.IsSystemError());
  // Starts with a different code, message and flag, so a part that the assignment left out would
  // show.
  COstrelException assigned(0, "other", false);
  assigned = original;
  EXPECT_EQ(assigned.GetCode(), 3);
  EXPECT_STREQ(assigned.what(), "original");
  EXPECT_TRUE(assigned.IsSystemError());
}

TEST(COstrelException, MessageOutlivesTheOriginal) {
  auto original = std::make_unique<COstrelException>(1, "kept", false);
  const COstrelException copy(*original);
  // The original is destroyed before the copy is read, so the copy's text must not depend on the
  // original object still being there.
  original.reset();
  EXPECT_STREQ(copy.what(), "kept");
}

TEST(COstrelException, CopyingCannotThrow) {
  // Matters because an exception object may be copied while it is being thrown, and a second
  // exception at that point ends the program through std::terminate.
  EXPECT_TRUE(std::is_nothrow_copy_constructible_v<COstrelException>);
  EXPECT_TRUE(std::is_nothrow_copy_assignable_v<COstrelException>);
}

// Adds nothing of its own, so the handlers below see only what the base class provides.
class Derived : public COstrelException {
 public:
  Derived() : COstrelException(0, "derived", false) {}
};

TEST(COstrelException, IsCaughtByOrdinaryHandlers) {
  try {
    throw Derived();
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "derived");
  }
  // Thrown a second time because the first handler has already consumed its exception; this one
  // shows that a handler for the library's own type also matches and can read the code.
  try {
    throw Derived();
  } catch (const COstrelException& e) {
    EXPECT_EQ(e.GetCode(), 0);
  }
}

}  // namespace
