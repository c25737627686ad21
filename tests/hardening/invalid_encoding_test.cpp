// SPDX-License-Identifier: MIT
// Text that is not valid in its encoding. Narrow text is read in the process
// code page (UTF-8 here, the C locale): an invalid sequence raises
// E_NO_UNICODE_TRANSLATION with a description, whether it is a document
// given to LoadFromString or a name or value given to the node operations,
// which then change nothing. A file with bytes invalid in the encoding it
// declares fails to load with the parser's reason.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

// Feeds malformed text through two routes with different errors. Narrow strings, given to
// LoadFromString or to a node operation, must raise a _com_error with the code below, while files
// with bad bytes must raise a CXmlException from Load. One table of invalid UTF-8 sequences serves
// both string suites, and the node suite crosses it with a table of calls and compares the XML
// before and after. A last test loads valid text in the same encodings as a counter-check.
constexpr com::HRESULT kNoUnicodeTranslation = static_cast<com::HRESULT>(0x80070459);

struct InvalidSequence {
  const char* name;
  // Ends at the first zero byte, so a sequence in this form cannot contain one.
  const char* bytes;
};

void PrintTo(const InvalidSequence& sequence, std::ostream* out) { *out << sequence.name; }

const InvalidSequence kInvalidUtf8[] = {
    {"LeadByteWithoutContinuation", "\xC3\x28"},
    {"LoneContinuationByte", "\x80"},
    {"Overlong", "\xC0\xAF"},
    {"Truncated", "\xE2\x82"},
    {"EncodedHighSurrogate", "\xED\xA0\x80"},
    {"EncodedLowSurrogate", "\xED\xB0\x80"},
    {"BeyondUnicode", "\xF4\x90\x80\x80"},
    {"NeverValidByte", "\xFF"},
};

// Uses EXPECT and not ASSERT, so one run reports a wrong kind, code and description together.
// `context` tells which document or call failed, as one test may try several.
void ExpectNoUnicodeTranslation(const Raised& raised, const std::string& context) {
  EXPECT_EQ(raised.kind, Raised::Kind::Com) << context << ": " << raised;
  EXPECT_EQ(raised.code, kNoUnicodeTranslation) << context << ": " << raised;
  EXPECT_FALSE(raised.message.empty()) << context << ": no description";
}

class InvalidUtf8 : public ::testing::TestWithParam<InvalidSequence> {};

TEST_P(InvalidUtf8, InTextGivenToLoadFromStringIsRefused) {
  // The same error is expected wherever the bytes stand: in element text, an attribute value, a
  // comment or a CDATA section.
  for (const char* document :
       {"<r>{bad}</r>", "<r a='{bad}'/>", "<!--{bad}--><r/>", "<r><![CDATA[{bad}]]></r>"}) {
    const std::string text = ReplaceAll(document, "{bad}", GetParam().bytes);
    OpenDoc doc;
    ExpectNoUnicodeTranslation(RaisedBy([&] { (void)doc.LoadFromString(text); }), document);
  }
}

// One node operation given the invalid text in one of its arguments.
struct ValueCall {
  const char* name;
  // A plain function pointer, so the lambdas in the table can capture nothing; all they need comes
  // in through the two arguments.
  void (*call)(OpenNode& root, const std::string& bad);
};

void PrintTo(const ValueCall& call, std::ostream* out) { *out << call.name; }

const ValueCall kValueCalls[] = {
    {"ElementValue",
     [](OpenNode& root, const std::string& bad) { root.InternalAppend(CNode::Element, "", "e", bad); }},
    {"AttributeValue",
     [](OpenNode& root, const std::string& bad) { root.InternalAppend(CNode::Attribute, "", "b", bad); }},
    {"TextValue",
     [](OpenNode& root, const std::string& bad) { root.InternalAppend(CNode::Text, "", "", bad); }},
    {"CommentValue",
     [](OpenNode& root, const std::string& bad) { root.InternalAppend(CNode::Comment, "", "", bad); }},
    {"ElementName",
     [](OpenNode& root, const std::string& bad) { root.InternalAppend(CNode::Element, "", "e" + bad, "v"); }},
    {"NamespaceUri",
     [](OpenNode& root, const std::string& bad) {
       root.InternalAppend(CNode::Element, "urn:" + bad, "e", "v");
     }},
    {"InsertedValue",
     [](OpenNode& root, const std::string& bad) { root.InternalInsertAt(CNode::Element, "", "e", 0, bad); }},
    {"SetElementValue",
     [](OpenNode& root, const std::string& bad) {
       // Relies on the <e> child of the document the test loads: index 0 is the element holding
       // "old".
       OpenNode element(root, root.InternalGetAt(CNode::Element, "", "e", 0));
       element.InternalSetElementValue(bad);
     }},
};

class InvalidUtf8Value : public ::testing::TestWithParam<std::tuple<ValueCall, InvalidSequence>> {};

// Comparing the whole serialised tree also catches a half-done operation, such as a new element
// left in place after its value was refused.
TEST_P(InvalidUtf8Value, IsRefusedAndNothingChanges) {
  const ValueCall& call = std::get<0>(GetParam());
  const InvalidSequence& sequence = std::get<1>(GetParam());
  OpenDoc doc;
  auto loaded = doc.LoadFromString("<r a='1'><e>old</e></r>");
  OpenNode root(loaded);
  const std::string before = root.ToXMLString();
  ExpectNoUnicodeTranslation(RaisedBy([&] { call.call(root, sequence.bytes); }), call.name);
  EXPECT_EQ(root.ToXMLString(), before);
}

INSTANTIATE_TEST_SUITE_P(Hostile, InvalidUtf8, ::testing::ValuesIn(kInvalidUtf8),
                         [](const auto& info) { return std::string(info.param.name); });

// Eight calls times eight sequences give 64 tests, each named after both parts, for example
// "ElementValue_Overlong".
INSTANTIATE_TEST_SUITE_P(Hostile, InvalidUtf8Value,
                         ::testing::Combine(::testing::ValuesIn(kValueCalls),
                                            ::testing::ValuesIn(kInvalidUtf8)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A file's bytes, as written.
struct EncodedFile {
  const char* name;
  // A std::string and not a C string, because UTF-16 text holds zero bytes: '<' is 3C 00 in
  // little-endian order.
  std::string bytes;
};

void PrintTo(const EncodedFile& file, std::ostream* out) { *out << file.name; }

// Writes the byte order mark, then each unit with its low byte first: U+0100 becomes 00 01. It
// works on units, not characters, so an unpaired surrogate goes into the file unchanged.
std::string Utf16Le(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The counterpart with the high byte first: U+0100 becomes 01 00.
std::string Utf16Be(std::u16string_view text) {
  std::string bytes = "\xFE\xFF";
  for (const char16_t unit : text) {
    bytes += static_cast<char>(unit >> 8);
    bytes += static_cast<char>(unit & 0xFF);
  }
  return bytes;
}

// In these literals a \x escape takes in every hex digit that follows it, so the character after
// an escape must not be one; here it is '<' or another backslash.
const EncodedFile kInvalidFiles[] = {
    {"Utf8Declared", "<?xml version='1.0' encoding='UTF-8'?><r>\xC3\x28</r>"},
    {"Utf8Undeclared", "<r>a\xFF</r>"},
    {"Utf8Overlong", "<r>\xC0\xAF</r>"},
    {"Utf8EncodedSurrogate", "<r>\xED\xA0\x80</r>"},
    {"AsciiDeclared", "<?xml version='1.0' encoding='US-ASCII'?><r>\xE9</r>"},
    {"Utf16LeUnpairedHighSurrogate", Utf16Le(u"<r>\xD800</r>")},
    {"Utf16LeUnpairedLowSurrogate", Utf16Le(u"<r>\xDC00</r>")},
    {"Utf16LeReversedPair", Utf16Le(u"<r>\xDC00\xD800</r>")},
    {"Utf16BeUnpairedHighSurrogate", Utf16Be(u"<r>\xD800</r>")},
};

class InvalidlyEncodedFile : public ::testing::TestWithParam<EncodedFile> {};

// The expected kind is Xml, not Com as for strings. The message must go on after the prefix with
// the path, so an error without a reason fails the test.
TEST_P(InvalidlyEncodedFile, FailsToLoadWithTheParsersReason) {
  const TempDir dir;
  const std::string path = dir.Path("document.xml");
  WriteFile(path, GetParam().bytes);
  OpenDoc doc;
  const Raised raised = RaisedBy([&] { (void)doc.Load(path); });
  ASSERT_EQ(raised.kind, Raised::Kind::Xml) << raised;
  const std::string prefix = "Failed to load " + path + ": ";
  ASSERT_TRUE(raised.message.starts_with(prefix)) << raised;
  EXPECT_GT(raised.message.size(), prefix.size()) << "no reason given";
}

INSTANTIATE_TEST_SUITE_P(Hostile, InvalidlyEncodedFile, ::testing::ValuesIn(kInvalidFiles),
                         [](const auto& info) { return std::string(info.param.name); });

// The same encodings hold valid text: the refusals above are not of the
// encodings themselves.
TEST(ValidlyEncodedFile, LoadsTheCharacters) {
  const TempDir dir;
  // All three hold the same two characters, U+0100 and U+1F600. The second needs the pair D83D
  // DE00 in UTF-16: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
  for (const std::string& bytes :
       {Utf16Le(u"<r>\x0100\xD83D\xDE00</r>"), Utf16Be(u"<r>\x0100\xD83D\xDE00</r>"),
        std::string("<r>\xC4\x80\xF0\x9F\x98\x80</r>")}) {
    const std::string path = dir.Path("document.xml");
    WriteFile(path, bytes);
    OpenDoc doc;
    auto loaded = doc.Load(path);
    const OpenNode root(loaded);
    // Narrow text comes back as UTF-8 whatever the file's encoding was, so one expected string
    // fits all three.
    EXPECT_EQ(root.GetNodeText(), "\xC4\x80\xF0\x9F\x98\x80");
  }
}

}  // namespace
}  // namespace ostrel::hardening
