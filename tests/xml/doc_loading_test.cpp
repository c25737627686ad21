// SPDX-License-Identifier: MIT
// Loading files and text into new documents.
#include <gtest/gtest.h>

#include <string>

#include "../com/locale_scope.h"
#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using xmldom::IXMLDOMDocument2Ptr;

class DocLoadingTest : public ::testing::Test {
 protected:
  TestDoc m_doc;
  TempDir m_dir;
};

// A load is not answered from a cache: each call parses into a document of its own, so changes
// made to one do not appear in the other.
TEST_F(DocLoadingTest, LoadingOneFileTwiceGivesTwoDocumentsWithEqualContent) {
  const std::string path = m_dir.Path("two.xml");
  WriteFile(path, "<root a='1'><child>text</child></root>");

  const IXMLDOMDocument2Ptr first = m_doc.Load(path);
  const IXMLDOMDocument2Ptr second = m_doc.Load(path);

  EXPECT_FALSE(com::SameObject(first.get(), second.get()));
  EXPECT_EQ(NodeXml(DocumentElement(first)), "<root a=\"1\"><child>text</child></root>");
  EXPECT_EQ(NodeXml(first), NodeXml(second));
}

TEST_F(DocLoadingTest, LoadedDocumentsKeepWhiteSpaceAndDoNotValidate) {
  // The internal subset forbids <b>; loading must not check it.
  const IXMLDOMDocument2Ptr document = m_doc.LoadFromString("<!DOCTYPE a [<!ELEMENT a EMPTY>]><a> <b/> </a>");
  const xmldom::IXMLDOMNodePtr root = DocumentElement(document);
  // The three children are the space, the element b and the second space. With white space dropped
  // there would be one child, and the text below would be empty instead of two spaces.
  EXPECT_EQ(ChildNodeCount(root), 3);
  EXPECT_EQ(NodeText(root), "  ");
}

TEST_F(DocLoadingTest, LoadedDocumentsHaveTheLibrarysSettings) {
  const IXMLDOMDocument2Ptr document = m_doc.LoadFromString("<a/>");
  // Each flag starts as the opposite of the value expected below, so a getter that returned
  // success without writing anything would fail the test.
  bool async = true;
  bool validate = true;
  bool preserve = false;
  com::Variant newParser;
  ASSERT_EQ(document->get_async(&async), com::S_OK);
  ASSERT_EQ(document->get_validateOnParse(&validate), com::S_OK);
  ASSERT_EQ(document->get_preserveWhiteSpace(&preserve), com::S_OK);
  ASSERT_EQ(document->getProperty(com::BString(u"NewParser"), &newParser), com::S_OK);
  EXPECT_FALSE(async);
  EXPECT_FALSE(validate);
  EXPECT_TRUE(preserve);
  EXPECT_TRUE(newParser.AsBool());
}

TEST_F(DocLoadingTest, FileThatDoesNotParseGivesPathAndReasonInTheMessage) {
  const std::string path = TestData("malformed.xml").string();
  // The reason is obtained by a separate load in the helper, so the test does not depend on the
  // parser's wording.
  EXPECT_EQ(XmlErrorOf([&] { m_doc.Load(path); }),
            "Failed to load " + path + ": " + ReasonForLoadingFile(path));
}

TEST_F(DocLoadingTest, MissingFileGivesThePathExactlyAsPassed) {
  // A path with redundant parts shows that nothing normalises it.
  const std::string path = m_dir.Path(".//missing/../absent.xml");
  const std::string message = XmlErrorOf([&] { m_doc.Load(path); });
  EXPECT_EQ(message, "Failed to load " + path + ": " + ReasonForLoadingFile(path));
  // Rules out that the comparison above passes with an empty reason on both sides.
  EXPECT_NE(ReasonForLoadingFile(path), "");
}

TEST_F(DocLoadingTest, TextThatDoesNotParseGivesTheReasonAlone) {
  const std::string message = XmlErrorOf([&] { m_doc.LoadFromString("<a><b></a>"); });
  // There is no path to name for text, so the message is the parser's reason without the prefix
  // used for files.
  EXPECT_EQ(message, ReasonForLoadingText(u"<a><b></a>"));
  EXPECT_NE(message, "");
}

TEST_F(DocLoadingTest, LoadFailuresAreCaughtAsTheBaseException) {
  EXPECT_THROW(m_doc.LoadFromString("not xml"), COstrelException);
  EXPECT_THROW(m_doc.Load(m_dir.Path("absent.xml")), COstrelException);
}

TEST_F(DocLoadingTest, TextIsReadUpToItsFirstNul) {
  // The length is given explicitly, because a construction from the literal alone would stop at
  // the NUL. The eight characters of the element, the NUL and three more make 12; reading past the
  // NUL would be a parse error.
  const std::string trailingGarbage("<a>x</a>\0<<<", 12);
  EXPECT_EQ(NodeXml(DocumentElement(m_doc.LoadFromString(trailingGarbage))), "<a>x</a>");

  // Four characters, the NUL and the four of the end tag make 9. What remains before the NUL is an
  // unclosed element, hence the same reason as for that short text.
  const std::string cutInside("<a>x\0</a>", 9);
  EXPECT_EQ(XmlErrorOf([&] { m_doc.LoadFromString(cutInside); }), ReasonForLoadingText(u"<a>x"));
}

// narrow holds raw bytes whose meaning depends on the locale, while expected is UTF-16 and does
// not.
struct CodePageCase {
  const char* name;
  const char* locale;
  std::string narrow;
  std::u16string expected;
};
void PrintTo(const CodePageCase& c, std::ostream* os) { *os << c.name; }

class DocLoadingCodePageTest : public ::testing::TestWithParam<CodePageCase> {};

TEST_P(DocLoadingCodePageTest, NonAsciiTextIsReadThroughTheProcessCodePage) {
  // The locale must be in force before LoadFromString converts the bytes. The object lives to the
  // end of the test, so it covers the load.
  const com_test::LocaleScope locale(GetParam().locale);
  // Locales vary between machines, so a missing one skips the row instead of failing it.
  if (!locale.Ok()) GTEST_SKIP() << GetParam().locale << " is not installed";
  TestDoc doc;
  const IXMLDOMDocument2Ptr document = doc.LoadFromString("<a>" + GetParam().narrow + "</a>");
  EXPECT_EQ(Text16(DocumentElement(document)), GetParam().expected);
}

// The bytes C3 A9 appear twice: as UTF-8 they are the single character U+00E9, as Latin-1 the two
// characters U+00C3 and U+00A9.
INSTANTIATE_TEST_SUITE_P(
    Locales, DocLoadingCodePageTest,
    ::testing::Values(CodePageCase{"Utf8", "C.UTF-8", "caf\xC3\xA9", u"caf\u00E9"},
                      CodePageCase{"Latin1", "en_US.ISO-8859-1", "caf\xE9", u"caf\u00E9"},
                      CodePageCase{"Latin1ReadsUtf8BytesAsTwoCharacters", "en_US.ISO-8859-1", "caf\xC3\xA9",
                                   u"caf\u00C3\u00A9"}),
    [](const ::testing::TestParamInfo<CodePageCase>& info) { return info.param.name; });

// In UTF-8 the byte E9 opens a three-byte sequence, but the next byte is the start of the end tag.
// Conversion fails before any parsing, so the result is a COM error and not the XML error of
// malformed text.
TEST(DocLoadingCodePageFailureTest, TextInvalidInTheCodePageRaisesTheConversionError) {
  const com_test::LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.Ok());
  TestDoc doc;
  EXPECT_EQ(ComErrorOf([&] { doc.LoadFromString("<a>caf\xE9</a>"); }), com::E_NO_UNICODE_TRANSLATION);
}

}  // namespace
}  // namespace ostrel::testing
