// SPDX-License-Identifier: MIT
// The conversion cache behind selections: found by content, never wrong after
// a failure, and the views of one request stay valid together.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/utf8_cache.h"

namespace xmldom::objects {
namespace {

std::string Converted(const std::u16string& text) {
  std::string scratch;
  std::string_view out;
  EXPECT_EQ(CachedUtf8(com::BString(text), scratch, out), com::S_OK);
  return std::string(out);
}

TEST(Utf8Cache, ConvertsByContentWhateverTheStringObject) {
  EXPECT_EQ(Converted(u"p:\u00e9l\u00e9ment"), "p:\xc3\xa9l\xc3\xa9ment");
  EXPECT_EQ(Converted(u"p:\u00e9l\u00e9ment"), "p:\xc3\xa9l\xc3\xa9ment");
  EXPECT_EQ(Converted(u"p:\u00e9l\u00e9menu"), "p:\xc3\xa9l\xc3\xa9menu");
  EXPECT_EQ(Converted(u""), "");
  const std::u16string long_text(1000, u'x');
  EXPECT_EQ(Converted(long_text), std::string(1000, 'x'));
}

TEST(Utf8Cache, AFailedConversionLeavesNothingBehind) {
  std::string scratch;
  std::string_view out;
  const std::u16string with_nul(u"a\0b", 3);
  EXPECT_EQ(CachedUtf8(com::BString(with_nul), scratch, out), com::E_INVALIDARG);
  EXPECT_EQ(CachedUtf8(com::BString(std::u16string(1, char16_t{0xD800})), scratch, out),
            static_cast<com::HRESULT>(0x80070459));
  EXPECT_EQ(CachedUtf8(com::BString(with_nul), scratch, out), com::E_INVALIDARG);
  EXPECT_EQ(Converted(u"a"), "a");
}

// A request converts its query, prefix and URI one after the other and then
// uses all three views: a text found again must not be the next one replaced.
TEST(Utf8Cache, ViewsOfOneRequestStayValidTogether) {
  std::string scratch;
  auto view_of = [&](const std::u16string& text) {
    std::string_view out;
    EXPECT_EQ(CachedUtf8(com::BString(text), scratch, out), com::S_OK);
    return out;
  };
  for (int i = 0; i < 64; ++i) view_of(u"filler-" + std::u16string(static_cast<std::size_t>(i + 1), u'f'));
  for (int round = 0; round < 40; ++round) {
    const std::u16string query = u"q:item[position() = 1]";
    const std::string_view found = view_of(query);
    const std::string_view prefix =
        view_of(u"prefix-" + std::u16string(static_cast<std::size_t>(round + 1), u'p'));
    const std::string_view uri = view_of(u"urn:" + std::u16string(static_cast<std::size_t>(round + 1), u'u'));
    EXPECT_EQ(found, std::string(query.begin(), query.end()));
    EXPECT_EQ(prefix.substr(0, 7), "prefix-");
    EXPECT_EQ(uri.substr(0, 4), "urn:");
  }
}

}  // namespace
}  // namespace xmldom::objects
