// SPDX-License-Identifier: MIT
// Through the document object: what loadXML accepts, load accepts; what is
// built and saved loads again; what cannot be read back is refused with a
// reason in parseError or the error description.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Drives a document's load, loadXML and save against one another, with files in a temporary
// directory that lives as long as one test. Some tests build or parse a document, save it and load
// it back; others expect a refusal, then look for its reason in the parse error after a load, or
// in the error description after a save, and check that no file appeared. A last table compares
// the names the parser accepts with those the create methods accept.
struct ParseErrorSeen {
  std::int32_t code = 0;
  std::string reason;
  std::int32_t line = 0;
};

// Copies the values out, so the result stays as it was when the document loads something else. The
// tests also call it in failure messages, which are evaluated only when the check before them
// fails.
ParseErrorSeen ParseErrorOf(const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMParseErrorPtr error;
  EXPECT_EQ(doc->get_parseError(error.Receive()), com::S_OK);
  ParseErrorSeen seen;
  error->get_errorCode(&seen.code);
  BString reason;
  error->get_reason(&reason);
  seen.reason = U8(reason);
  error->get_line(&seen.line);
  return seen;
}

class Reload : public ::testing::Test {
 protected:
  Reload() {
    // mkdtemp writes the unique name over the six X's in place, hence a writable string of our
    // own. A fixture object is made for each test, so no two tests share a directory.
    std::string pattern = (std::filesystem::temp_directory_path() / "xmldom-reload-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    dir_ = pattern;
  }
  ~Reload() override {
    // With an error code remove_all reports a failure there instead of throwing, which in a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  std::string File(std::string_view name) const { return (dir_ / name).string(); }

  // Loads `path`, expecting success.
  static IXMLDOMDocument2Ptr Load(const std::string& path) {
    IXMLDOMDocument2Ptr doc = NewDocument();
    bool ok = false;
    EXPECT_EQ(doc->load(Variant(B(path)), &ok), com::S_OK) << ParseErrorOf(doc).reason;
    EXPECT_TRUE(ok);
    return doc;
  }

  std::filesystem::path dir_;
};

TEST_F(Reload, TwentyMegabytesOfBuiltTextSaveAndLoadAgain) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMElementPtr root = Element(doc, "r");
  Append(doc.get(), root.get());
  IXMLDOMTextPtr text;
  ASSERT_EQ(doc->createTextNode(B(std::string(20'000'000, 'x')), text.Receive()), com::S_OK);
  Append(root.get(), text.get());
  ASSERT_EQ(doc->save(Variant(B(File("big.xml")))), com::S_OK) << LastErrorDescription();
  // The document pointer is a temporary and is gone after this line; the element alone must keep
  // the tree alive for the reads below.
  const IXMLDOMElementPtr loaded = Root(Load(File("big.xml")));
  ASSERT_TRUE(loaded);
  // Counts bytes of UTF-8, which equal characters here because 'x' takes one byte.
  EXPECT_EQ(NodeText(loaded.get()).size(), 20'000'000u);
}

TEST_F(Reload, LoadXmlAcceptsLargeTextAsLoadDoes) {
  // One element is 3 + 1000 + 4 = 1007 bytes, so the loop stops after 10,924 of them, at
  // 11,000,471 bytes with the opening tag. The document is thus large through many small nodes,
  // and the text of 12,000,000 added next makes it large through a single node too.
  const std::string element = "<e>" + std::string(1000, 'x') + "</e>";
  std::string markup = "<r>";
  while (markup.size() < 11'000'000) markup += element;
  markup += "<t>" + std::string(12'000'000, 'y') + "</t></r>";
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // it is loaded.
  std::ofstream(File("large.xml"), std::ios::binary) << markup;
  Load(File("large.xml"));
  IXMLDOMDocument2Ptr doc = NewDocument();
  bool ok = false;
  EXPECT_EQ(doc->loadXML(B(markup), &ok), com::S_OK) << ParseErrorOf(doc).reason;
  EXPECT_TRUE(ok);
}

TEST_F(Reload, LoadXmlRefusesAMalformedDeclarationAsLoadDoes) {
  // No blank stands between the encoding's closing quote and standalone, which XML requires.
  const std::string markup = R"(<?xml version="1.0" encoding="ISO-8859-1"standalone="yes"?><a/>)";
  std::ofstream(File("declared.xml"), std::ios::binary) << markup;
  IXMLDOMDocument2Ptr from_file = NewDocument();
  bool ok = true;
  EXPECT_EQ(from_file->load(Variant(B(File("declared.xml"))), &ok), com::S_FALSE);
  IXMLDOMDocument2Ptr from_text = NewDocument();
  // Set back to true so that the check for false proves loadXML wrote the flag.
  ok = true;
  EXPECT_EQ(from_text->loadXML(B(markup), &ok), com::S_FALSE);
  EXPECT_FALSE(ok);
  const ParseErrorSeen error = ParseErrorOf(from_text);
  EXPECT_NE(error.code, 0);
  EXPECT_NE(error.reason.find("blank needed before 'standalone'"), std::string::npos) << error.reason;
}

TEST_F(Reload, LoadXmlOfBadUtf16GivesTheReason) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  bool ok = true;
  EXPECT_EQ(doc->loadXML(BString(std::u16string(u"<r>\n<a>x") + char16_t{0xD800} + u"</a></r>"), &ok),
            com::S_FALSE);
  EXPECT_FALSE(ok);
  const ParseErrorSeen error = ParseErrorOf(doc);
  EXPECT_NE(error.code, 0);
  EXPECT_NE(error.reason.find("U+D800 is a surrogate without its pair (line 2, column 5)"), std::string::npos)
      << error.reason;
  EXPECT_EQ(error.line, 2);
}

TEST_F(Reload, SavingInAnEncodingThatDoesNotReadBackFailsBeforeWriting) {
  IXMLDOMDocument2Ptr doc = Parse(R"(<?xml version="1.0" encoding="UTF-7"?><r>x</r>)");
  EXPECT_EQ(doc->save(Variant(B(File("out.xml")))), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("a file in the encoding 'UTF-7' would not load again"),
            std::string::npos);
  // The refusal has to come before the target is opened, or a file already there could be lost to
  // a save that fails.
  EXPECT_FALSE(std::filesystem::exists(File("out.xml")));
}

// EBCDIC and UTF-16 big-endian are not ASCII, but libxml2 recognises both by
// their first bytes; a save in them loads again.
TEST_F(Reload, SavingInAnEncodingThatReadsBackLoadsAgain) {
  for (const char* encoding : {"IBM037", "UTF-16BE", "ISO-8859-1"}) {
    IXMLDOMDocument2Ptr doc =
        Parse(std::string(R"(<?xml version="1.0" encoding=")") + encoding + R"("?><r a="&#233;">x</r>)");
    // Each round saves to the same path, so a save also has to replace the file of the round
    // before.
    ASSERT_EQ(doc->save(Variant(B(File("out.xml")))), com::S_OK)
        << encoding << ": " << LastErrorDescription();
    // Only the root is compared. The character reference 233 is U+00E9, which all three encodings
    // can hold, and it must come back as that character.
    EXPECT_EQ(Xml(Root(Load(File("out.xml"))).get()), "<r a=\"\xC3\xA9\">x</r>") << encoding;
  }
}

TEST_F(Reload, SavingABuiltMalformedDeclarationFailsBeforeWriting) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMProcessingInstructionPtr declaration;
  // Creating the instruction succeeds although no blank separates the version from encoding; the
  // mistake is reported only when the document is saved.
  ASSERT_EQ(
      doc->createProcessingInstruction(B("xml"), B("version='1.0'encoding='UTF-8'"), declaration.Receive()),
      com::S_OK);
  Append(doc.get(), declaration.get());
  Append(doc.get(), Element(doc, "r").get());
  EXPECT_EQ(doc->save(Variant(B(File("out.xml")))), com::E_FAIL);
  EXPECT_NE(LastErrorDescription().find("blank needed before 'encoding'"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(File("out.xml")));
}

struct NameCase {
  const char* name;
  const char* text;
  // The one expectation for both sides: whether the parser loads the name and whether the create
  // methods take it.
  bool valid;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.name; }

class CreatedNames : public ::testing::TestWithParam<NameCase> {};

// createElement, createAttribute and createProcessingInstruction take a name
// exactly when the parser does
// (XML 1.0 fifth edition), and what they make loads again.
TEST_P(CreatedNames, AreThoseTheParserAccepts) {
  const std::string name = GetParam().text;
  // Appended, not concatenated: "x" + std::string(...) trips a GCC 12 -Wrestrict false positive.
  std::string markup = "<";
  // Uses the name for an element and its attribute at once: "item-1.x_y" gives <item-1.x_y
  // item-1.x_y="v"/>. The same string is the expected markup at the end.
  markup.append(name).append(" ").append(name).append("=\"v\"/>");
  IXMLDOMDocument2Ptr parsed = NewDocument();
  bool loads = false;
  parsed->loadXML(B(markup), &loads);
  EXPECT_EQ(loads, GetParam().valid) << ParseErrorOf(parsed).reason;

  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMElementPtr element;
  const HRESULT element_made = doc->createElement(B(name), element.Receive());
  IXMLDOMAttributePtr attribute;
  const HRESULT attribute_made = doc->createAttribute(B(name), attribute.Receive());
  EXPECT_EQ(com::SUCCEEDED(element_made), GetParam().valid);
  EXPECT_EQ(com::SUCCEEDED(attribute_made), GetParam().valid);
  // A processing instruction's target: the same names, without a colon.
  if (name.find(':') == std::string::npos) {
    IXMLDOMProcessingInstructionPtr pi;
    EXPECT_EQ(com::SUCCEEDED(doc->createProcessingInstruction(B(name), B("d"), pi.Receive())),
              GetParam().valid);
  }
  // A refused name leaves nothing to append. The test of the pointer also stops here when a valid
  // name was wrongly refused, before the null element is used.
  if (!GetParam().valid || !element) return;
  Append(doc.get(), element.get());
  ASSERT_EQ(element->setAttribute(B(name), B("v")), com::S_OK) << LastErrorDescription();
  EXPECT_EQ(Xml(Root(Parse(Xml(doc.get()))).get()), markup);
}

// Some literals are split in two because a hex escape takes in all hex digits that follow, so the
// letter a or b would become part of it. The supplementary rows mark both ends of the accepted
// range, U+10000 and U+EFFFF; U+F0000 lies just beyond. The undertie and the digit are refused
// only as the first character.
INSTANTIATE_TEST_SUITE_P(Names, CreatedNames,
                         ::testing::Values(NameCase{"supplementary_first", "\xF0\x90\x80\x80", true},
                                           NameCase{"supplementary_last", "a\xF3\xAF\xBF\xBF", true},
                                           NameCase{"undertie_inside",
                                                    "a\xE2\x80\xBF"
                                                    "b",
                                                    true},
                                           NameCase{"middle_dot_inside", "a\xC2\xB7", true},
                                           NameCase{"ascii", "item-1.x_y", true},
                                           NameCase{"undertie_first",
                                                    "\xE2\x80\xBF"
                                                    "a",
                                                    false},
                                           NameCase{"beyond_the_name_planes", "\xF3\xB0\x80\x80", false},
                                           NameCase{"digit_first", "1a", false},
                                           NameCase{"two_colons", "a:b:c", false},
                                           NameCase{"empty_prefix", ":a", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xmldom::testing
