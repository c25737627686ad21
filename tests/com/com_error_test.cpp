// SPDX-License-Identifier: MIT
// The exception that carries a failed call's code and error information.
#include "ostrel/com/com_error.h"

#include <gtest/gtest.h>

#include "locale_scope.h"
#include "ostrel/com/ptr.h"
#include "test_objects.h"

namespace com_test {
namespace {

using com::_com_error;
using com::ComPtr;
using com::IErrorInfo;

// CreateErrorInfo gives one reference and Attach adopts it, so the result starts at a count of 1;
// the reference counts checked below rest on that. EXPECT is used because ASSERT returns without a
// value and won't compile in a function that returns one.
ComPtr<IErrorInfo> MakeInfo(std::u16string_view description) {
  IErrorInfo* info = nullptr;
  EXPECT_EQ(com::CreateErrorInfo(description, IShape::iid, &info), com::S_OK);
  return ComPtr<IErrorInfo>::Attach(info);
}

struct WhatCase {
  const char* name;
  HRESULT hr;
  std::u16string_view description;  // empty: no error information
  const char* what;
};
void PrintTo(const WhatCase& c, std::ostream* os) { *os << c.name; }

class WhatTable : public ::testing::TestWithParam<WhatCase> {};

// The code is written as 0x and eight digits padded with zeros, so S_FALSE, which is 1, gives
// 0x00000001. The colon and the description appear in the rows with error information and not in
// the others.
TEST_P(WhatTable, GivesTheCodeInHexAndTheDescription) {
  const WhatCase& c = GetParam();
  const ComPtr<IErrorInfo> info = c.description.empty() ? nullptr : MakeInfo(c.description);
  const _com_error error(c.hr, info.get());
  EXPECT_EQ(error.Error(), c.hr);
  EXPECT_STREQ(error.what(), c.what);
}

INSTANTIATE_TEST_SUITE_P(Codes, WhatTable,
                         ::testing::Values(WhatCase{"PointerWithoutInfo", com::E_POINTER, u"", "0x80004003"},
                                           WhatCase{"InvalidArgWithInfo", com::E_INVALIDARG, u"bad value",
                                                    "0x80070057: bad value"},
                                           WhatCase{"Translation", com::E_NO_UNICODE_TRANSLATION, u"x",
                                                    "0x80070459: x"},
                                           WhatCase{"SmallPositive", com::S_FALSE, u"", "0x00000001"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ComError, WithoutInformationHasAnEmptyDescription) {
  const _com_error error(com::E_FAIL);
  EXPECT_EQ(error.Description(), "");
  EXPECT_EQ(error.ErrorInfo(), nullptr);
}

TEST(ComError, HoldsItsOwnReferenceToTheInformation) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"held");
  {
    // The count goes from 1 to 2 here and to 3 with the copy; both exceptions are gone after the
    // block, which must bring it back to 1.
    const _com_error error(com::E_FAIL, info.get());
    EXPECT_EQ(RefCount(info.get()), 2u);
    const _com_error copy(error);  // NOLINT(performance-unnecessary-copy-initialization)
    EXPECT_EQ(RefCount(info.get()), 3u);
    EXPECT_EQ(copy.Description(), "held");
  }
  EXPECT_EQ(RefCount(info.get()), 1u);
}

TEST(ComError, AssignmentMovesTheReferenceToTheNewInformation) {
  const ComPtr<IErrorInfo> first = MakeInfo(u"first");
  const ComPtr<IErrorInfo> second = MakeInfo(u"second");
  _com_error error(com::E_FAIL, first.get());
  const _com_error other(com::E_POINTER, second.get());
  error = other;
  // The test's own pointer is all that is left for first, because the assignment released the
  // other reference; second is held by the test, by other and by error, hence 3.
  EXPECT_EQ(RefCount(first.get()), 1u);
  EXPECT_EQ(RefCount(second.get()), 3u);
  EXPECT_EQ(error.Error(), com::E_POINTER);
  EXPECT_STREQ(error.what(), "0x80004003: second");
  const _com_error& alias = error;
  // Self-assignment through a reference: the count must stay at 3, with no reference lost or
  // added.
  error = alias;
  EXPECT_EQ(RefCount(second.get()), 3u);
}

TEST(ComError, ErrorInfoHandsOutANewReference) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"x");
  const _com_error error(com::E_FAIL, info.get());
  // ErrorInfo returns a pointer that already carries a reference for the caller, so it is attached
  // and not copied. The 3 are info, error and taken.
  const ComPtr<IErrorInfo> taken = ComPtr<IErrorInfo>::Attach(error.ErrorInfo());
  EXPECT_EQ(taken, info);
  EXPECT_EQ(RefCount(info.get()), 3u);
}

TEST(ComError, CanBeCaughtAsStdException) {
  try {
    throw _com_error(com::E_OUTOFMEMORY);
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "0x8007000E");
  }
}

struct DescriptionCase {
  const char* name;
  const char* locale;
  std::u16string_view description;
  std::string_view narrow;
};
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.name; }

class DescriptionTable : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(DescriptionTable, IsInTheCodePageOrUtf8WhenItCannotHoldIt) {
  // Set before the exception is built and destroyed after it, so the constructor, Description and
  // what run in this locale.
  const LocaleScope locale(GetParam().locale);
  if (!locale.Ok()) GTEST_SKIP() << GetParam().locale << " is not installed (scripts/test makes it)";
  const ComPtr<IErrorInfo> info = MakeInfo(GetParam().description);
  const _com_error error(com::E_FAIL, info.get());
  EXPECT_EQ(error.Description(), GetParam().narrow);
  EXPECT_EQ(std::string(error.what()), "0x80004005: " + std::string(GetParam().narrow));
}

INSTANTIATE_TEST_SUITE_P(
    Locales, DescriptionTable,
    ::testing::Values(DescriptionCase{"Utf8", "en_US.UTF-8", u"caf\u00E9", "caf\xC3\xA9"},
                      DescriptionCase{"Latin1", "en_US.ISO-8859-1", u"caf\u00E9", "caf\xE9"},
                      DescriptionCase{"Latin1CannotHoldEuro", "en_US.ISO-8859-1", u"caf\u00E9 \u20AC",
                                      "caf\xC3\xA9 \xE2\x82\xAC"},
                      DescriptionCase{"UnpairedSurrogateEscaped", "en_US.UTF-8", u"a\xD800z", "a\\uD800z"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComError, ConvertingTheDescriptionLeavesTheThreadInformationAlone) {
  const LocaleScope locale("en_US.ISO-8859-1");
  if (!locale.Ok()) GTEST_SKIP() << "en_US.ISO-8859-1 is not installed (scripts/test makes it)";
  const ComPtr<IErrorInfo> pending = MakeInfo(u"pending");
  com::SetErrorInfo(pending.get());
  // Latin-1 has no euro sign, and a failed conversion normally puts its own description in the
  // thread's slot. Here it must not replace the pending information, which the caller may still
  // have to read.
  const ComPtr<IErrorInfo> info = MakeInfo(u"\u20AC");
  const _com_error error(com::E_FAIL, info.get());
  IErrorInfo* slot = nullptr;
  ASSERT_EQ(com::GetErrorInfo(&slot), com::S_OK);
  EXPECT_EQ(slot, pending.get());
  // GetErrorInfo handed over the slot's reference, and this gives it back.
  slot->Release();
}

}  // namespace
}  // namespace com_test
