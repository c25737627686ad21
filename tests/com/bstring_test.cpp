// SPDX-License-Identifier: MIT
// The UTF-16 string that can be absent.
#include "ostrel/com/bstring.h"

#include <gtest/gtest.h>

namespace com_test {
namespace {

using com::BString;

TEST(BString, DefaultIsAbsentAndEmpty) {
  const BString s;
  EXPECT_TRUE(s.IsAbsent());
  EXPECT_TRUE(s.empty());
  EXPECT_EQ(s, BString::Absent());
}

TEST(BString, NullPointerIsAbsent) {
  // The cast makes this a null C string, which must count as absent and not as empty text.
  const BString s(static_cast<const char16_t*>(nullptr));
  EXPECT_TRUE(s.IsAbsent());
}

TEST(BString, EmptyTextIsPresent) {
  const BString s(u"");
  EXPECT_FALSE(s.IsAbsent());
  EXPECT_TRUE(s.empty());
  EXPECT_NE(s, BString::Absent()) << "empty and absent must differ";
}

TEST(BString, KeepsTextWithEmbeddedNuls) {
  // The explicit length of 3 keeps the nul and the b; built from the pointer alone, the text would
  // end at the nul and equal the plain a compared below.
  const std::u16string text(u"a\0b", 3);
  const BString s(text);
  EXPECT_EQ(s.size(), 3u);
  EXPECT_EQ(s.view(), text);
  EXPECT_EQ(s, BString(std::u16string_view(text)));
  EXPECT_NE(s, BString(u"a"));
}

TEST(BString, ReleaseMovesTheTextOutAndLeavesItAbsent) {
  BString s(u"text");
  EXPECT_EQ(s.Release(), u"text");
  EXPECT_TRUE(s.IsAbsent());
}

}  // namespace
}  // namespace com_test
