// SPDX-License-Identifier: MIT
// Thread error information and the error-information object.
#include "ostrel/com/error_info.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ostrel/com/ptr.h"
#include "test_objects.h"

namespace com_test {
namespace {

using com::ComPtr;
using com::IErrorInfo;

// Returns the sole reference, so tests that check counts start from 1. Tests that don't look at
// the interface leave iid at IShape.
ComPtr<IErrorInfo> MakeInfo(std::u16string_view description, const IID& iid = IShape::iid) {
  IErrorInfo* info = nullptr;
  EXPECT_EQ(com::CreateErrorInfo(description, iid, &info), com::S_OK);
  return ComPtr<IErrorInfo>::Attach(info);
}

std::u16string DescriptionOf(IErrorInfo* info) {
  com::BString description;
  EXPECT_EQ(info->GetDescription(&description), com::S_OK);
  return description.str();
}

// The result code isn't checked because an empty slot is a valid answer: it gives S_FALSE and
// null, and the caller tests the pointer. Information that is found leaves the slot empty.
ComPtr<IErrorInfo> TakeThreadInfo() {
  IErrorInfo* info = nullptr;
  com::GetErrorInfo(&info);
  return ComPtr<IErrorInfo>::Attach(info);
}

// Each test starts and ends with an empty slot.
class ErrorInfoTest : public ::testing::Test {
 protected:
  // The slot belongs to the thread, and the tests share one thread, so information left by an
  // earlier test would be read by the next. The destructor also runs when an ASSERT ends a test
  // early.
  ErrorInfoTest() { com::SetErrorInfo(nullptr); }
  ~ErrorInfoTest() override { com::SetErrorInfo(nullptr); }
};

TEST_F(ErrorInfoTest, ObjectKeepsDescriptionAndInterface) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"caf\u00E9 \U0001F600", IColour::iid);
  EXPECT_EQ(DescriptionOf(info.get()), u"caf\u00E9 \U0001F600");
  IID iid{};
  ASSERT_EQ(info->GetGUID(&iid), com::S_OK);
  EXPECT_EQ(iid, IColour::iid);
  EXPECT_EQ(RefCount(info.get()), 1u);
}

TEST_F(ErrorInfoTest, ObjectAnswersQueryInterfaceWithIdentity) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"x");
  const ComPtr<com::IUnknown> unknown(info);
  EXPECT_TRUE(com::SameObject(unknown.get(), info.get()));
  EXPECT_EQ(RefCount(info.get()), 2u);
  // Starts as a non-null address, so the null found afterwards must have been written by the
  // failed QueryInterface.
  void* out = &out;
  EXPECT_EQ(info->QueryInterface(IMissing::iid, &out), com::E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(info->QueryInterface(IErrorInfo::iid, nullptr), com::E_POINTER);
}

TEST_F(ErrorInfoTest, NullOutParametersAreRefused) {
  EXPECT_EQ(com::CreateErrorInfo(u"x", IShape::iid, nullptr), com::E_POINTER);
  EXPECT_EQ(com::GetErrorInfo(nullptr), com::E_POINTER);
  const ComPtr<IErrorInfo> info = MakeInfo(u"x");
  EXPECT_EQ(info->GetDescription(nullptr), com::E_POINTER);
  EXPECT_EQ(info->GetGUID(nullptr), com::E_POINTER);
}

TEST_F(ErrorInfoTest, CountStaysExactUnderConcurrentUse) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"shared");
  constexpr int kThreads = 8;
  std::vector<std::thread> threads;
  threads.reserve(kThreads);
  for (int t = 0; t < kThreads; ++t) {
    // The raw pointer is captured because a ComPtr copy would add to the count under test. info
    // keeps one reference throughout, so the pairs can't bring the count to zero; an update lost
    // among the 160000 pairs would leave it off 1.
    threads.emplace_back([raw = info.get()] {
      for (int i = 0; i < 20000; ++i) {
        raw->AddRef();
        raw->Release();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(RefCount(info.get()), 1u);
}

TEST_F(ErrorInfoTest, SetTakesAReferenceAndGetHandsItOverAndClears) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"first");
  ASSERT_EQ(com::SetErrorInfo(info.get()), com::S_OK);
  EXPECT_EQ(RefCount(info.get()), 2u);
  IErrorInfo* taken = nullptr;
  ASSERT_EQ(com::GetErrorInfo(&taken), com::S_OK);
  EXPECT_EQ(taken, info.get());
  EXPECT_EQ(RefCount(info.get()), 2u) << "the slot's reference went to the caller";
  taken->Release();
  // A borrowed, non-null start value: GetErrorInfo has to overwrite it with null when the slot is
  // empty, or a caller could release a pointer it doesn't own.
  IErrorInfo* again = info.get();
  EXPECT_EQ(com::GetErrorInfo(&again), com::S_FALSE);
  EXPECT_EQ(again, nullptr);
}

TEST_F(ErrorInfoTest, SettingAnotherOrNullReleasesThePrevious) {
  const ComPtr<IErrorInfo> first = MakeInfo(u"first");
  const ComPtr<IErrorInfo> second = MakeInfo(u"second");
  com::SetErrorInfo(first.get());
  com::SetErrorInfo(second.get());
  EXPECT_EQ(RefCount(first.get()), 1u);
  com::SetErrorInfo(nullptr);
  EXPECT_EQ(RefCount(second.get()), 1u);
  EXPECT_FALSE(TakeThreadInfo());
}

TEST_F(ErrorInfoTest, EachThreadHasItsOwnSlotReleasedAtExit) {
  const ComPtr<IErrorInfo> info = MakeInfo(u"other thread");
  // The slot takes the count to 2 inside the thread. The thread's cleanup ends before join
  // returns, so the check after it finds 1 without waiting.
  std::thread([raw = info.get()] { com::SetErrorInfo(raw); }).join();
  EXPECT_EQ(RefCount(info.get()), 1u);
  EXPECT_FALSE(TakeThreadInfo());
}

TEST_F(ErrorInfoTest, ReportErrorReturnsTheCodeAndSetsTheInformation) {
  // The code comes back unchanged, so a method can report and return in one statement.
  EXPECT_EQ(com::ReportError(com::E_INVALIDARG, IColour::iid, u"bad colour"), com::E_INVALIDARG);
  const ComPtr<IErrorInfo> info = TakeThreadInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(DescriptionOf(info.get()), u"bad colour");
  IID iid{};
  info->GetGUID(&iid);
  EXPECT_EQ(iid, IColour::iid);
}

struct Utf8DescriptionCase {
  const char* name;
  std::string_view utf8;
  std::u16string_view expected;
};
void PrintTo(const Utf8DescriptionCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter alone; TestWithParam would bring a second Test base beside
// the one from ErrorInfoTest.
class ReportErrorUtf8Table : public ErrorInfoTest,
                             public ::testing::WithParamInterface<Utf8DescriptionCase> {};

TEST_P(ReportErrorUtf8Table, ConvertsTheDescription) {
  EXPECT_EQ(com::ReportErrorUtf8(com::E_FAIL, IShape::iid, GetParam().utf8), com::E_FAIL);
  const ComPtr<IErrorInfo> info = TakeThreadInfo();
  ASSERT_TRUE(info);
  EXPECT_EQ(DescriptionOf(info.get()), GetParam().expected);
}

// Unlike NarrowToUtf16, which fails on such bytes, reporting has to keep the message, so an
// invalid byte becomes four characters, such as \xFF, and the text goes on. Valid neighbours are
// kept: C3 A9 80 gives the accented letter followed by \x80. An empty description still sets an
// information object.
INSTANTIATE_TEST_SUITE_P(
    Descriptions, ReportErrorUtf8Table,
    ::testing::Values(Utf8DescriptionCase{"Ascii", "parse error", u"parse error"},
                      Utf8DescriptionCase{"Accented", "caf\xC3\xA9", u"caf\u00E9"},
                      Utf8DescriptionCase{"OutsideTheBmp", "\xF0\x9F\x98\x80!", u"\U0001F600!"},
                      Utf8DescriptionCase{"InvalidByteShownAsEscape", "bad \xFF byte", u"bad \\xFF byte"},
                      Utf8DescriptionCase{"Empty", "", u""},
                      Utf8DescriptionCase{"EveryInvalidByteEscapedInPlace",
                                          "\xFF\xFE long ascii run \xC3\xA9\x80!",
                                          u"\\xFF\\xFE long ascii run \u00E9\\x80!"},
                      Utf8DescriptionCase{"OnlyInvalidBytes", "\xC0\xC1\xF5\xFF", u"\\xC0\\xC1\\xF5\\xFF"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace com_test
