// SPDX-License-Identifier: MIT
// Values handed to the builder in the process code page, with characters XML
// cannot hold or that the code page reads its own way. Under a UTF-8 code
// page the bytes are the text; under ISO-8859-1 a byte is one character;
// under TCVN5712-1 some control codes are letters. A value XML cannot hold
// is refused with the DOM service's error naming the first such character
// and leaves the tree as it was; any other value reads back as it was given.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

using namespace std::string_view_literals;

constexpr const char* kUtf8Locale = "en_US.UTF-8";
constexpr const char* kLatin1Locale = "en_US.ISO-8859-1";
constexpr const char* kTcvnLocale = "vi_VN.TCVN";

// A refusal: the error's code and its exact description.
struct Refusal {
  com::HRESULT code;
  const char* message;
};

constexpr Refusal NotXml(const char* message) { return {com::E_INVALIDARG, message}; }

struct ValueCase {
  const char* name;
  const char* locale;
  std::string_view value;
  std::optional<Refusal> refusal;  // none: the value is held
};

void PrintTo(const ValueCase& c, std::ostream* out) { *out << c.name; }

const ValueCase kValues[] = {
    {"Utf8Plain", kUtf8Locale, "plain", std::nullopt},
    {"Utf8Accented", kUtf8Locale, "caf\xC3\xA9", std::nullopt},
    {"Utf8Control", kUtf8Locale, "a\x01z",
     NotXml("The text contains the character U+0001, which XML cannot hold")},
    {"Utf8ControlAfterAccented", kUtf8Locale, "\xC3\xA9\x1F",
     NotXml("The text contains the character U+001F, which XML cannot hold")},
    {"Utf8UFFFE", kUtf8Locale, "\xEF\xBF\xBE",
     NotXml("The text contains the character U+FFFE, which XML cannot hold")},
    {"Utf8Nul", kUtf8Locale, "a\0z"sv,
     NotXml("The text contains the character U+0000, which XML cannot hold")},
    {"Utf8Invalid", kUtf8Locale, "ab\xFF",
     Refusal{com::E_NO_UNICODE_TRANSLATION,
             "Cannot convert the text \"ab\\xFF\" from UTF-8 to UTF-16: the bytes at offset 2 are not valid "
             "UTF-8."}},
    {"Latin1Plain", kLatin1Locale, "plain", std::nullopt},
    {"Latin1Accented", kLatin1Locale, "caf\xE9", std::nullopt},
    {"Latin1BytesOfUFFFE", kLatin1Locale, "\xEF\xBF\xBE", std::nullopt},
    {"Latin1Control", kLatin1Locale, "a\x01z",
     NotXml("The text contains the character U+0001, which XML cannot hold")},
    {"Latin1ControlAfterAccented", kLatin1Locale, "\xE9\x1F",
     NotXml("The text contains the character U+001F, which XML cannot hold")},
    {"Latin1Nul", kLatin1Locale, "\xE9\0"sv,
     NotXml("The text contains the character U+0000, which XML cannot hold")},
    {"TcvnPlain", kTcvnLocale, "plain", std::nullopt},
    {"TcvnControlCodeThatIsALetter", kTcvnLocale, "a\x01z", std::nullopt},
    {"TcvnControl", kTcvnLocale, "a\x03z",
     NotXml("The text contains the character U+0003, which XML cannot hold")},
};

// Where a value goes, and how it reads back.
struct Target {
  const char* name;
  CNode::ENodeType kind;
  std::string (*readBack)(OpenNode& root);
};

const Target kTargets[] = {
    {"Element", CNode::Element,
     [](OpenNode& root) {
       return OpenNode(root, root.InternalGetAt(CNode::Element, "", "v", 0)).InternalGetElementValue();
     }},
    {"Attribute", CNode::Attribute,
     [](OpenNode& root) {
       return CNode::GetNodeTextValue(root.InternalGetAt(CNode::Attribute, "", "v", 0));
     }},
    {"Comment", CNode::Comment,
     [](OpenNode& root) { return CNode::GetNodeTextValue(root.InternalSelect("comment()", 0)); }},
};

void PrintTo(const Target& target, std::ostream* out) { *out << target.name; }

class ValueInTheCodePage : public ::testing::TestWithParam<std::tuple<ValueCase, Target>> {};

TEST_P(ValueInTheCodePage, IsHeldAsGivenOrRefusedNamingTheCharacter) {
  const ValueCase& value = std::get<0>(GetParam());
  const Target& target = std::get<1>(GetParam());
  const CodePageScope locale(value.locale);
  if (!locale.active()) GTEST_SKIP() << value.locale << " is missing: scripts/locales makes it";
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r><e/></r>");
  OpenNode root(loaded);
  const std::string before = root.ToXMLString();
  const Raised raised =
      RaisedBy([&] { root.InternalAppend(target.kind, "", "v", std::string(value.value)); });
  if (value.refusal) {
    EXPECT_EQ(raised.kind, Raised::Kind::Com) << raised;
    EXPECT_EQ(raised.code, value.refusal->code) << raised;
    EXPECT_EQ(raised.message, value.refusal->message);
    EXPECT_EQ(root.ToXMLString(), before) << "refused, but the tree changed";
    return;
  }
  ASSERT_EQ(raised.kind, Raised::Kind::Nothing) << raised;
  EXPECT_EQ(target.readBack(root), value.value);
}

INSTANTIATE_TEST_SUITE_P(Values, ValueInTheCodePage,
                         ::testing::Combine(::testing::ValuesIn(kValues), ::testing::ValuesIn(kTargets)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace ostrel::hardening
