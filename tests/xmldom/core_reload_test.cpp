// SPDX-License-Identifier: MIT
// Through the document object: what loadXML accepts, load accepts; what is
// built and saved loads again; what cannot be read back is refused with a
// reason in parseError or the error description.
#include <gtest/gtest.h>
#include <iconv.h>

#include <algorithm>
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

// `utf8` in `encoding`, by the C library's iconv; empty when it cannot.
std::string Transcoded(const std::string& utf8, const char* encoding) {
  const iconv_t converter = iconv_open(encoding, "UTF-8");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  std::string out(utf8.size() * 4, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t in_left = utf8.size();
  char* at = out.data();
  std::size_t out_left = out.size();
  const std::size_t done = iconv(converter, &in, &in_left, &at, &out_left);
  iconv_close(converter);
  if (done == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - out_left);
  return out;
}

class Reload : public ::testing::Test {
 protected:
  Reload() {
    std::string pattern = (std::filesystem::temp_directory_path() / "xmldom-reload-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    m_dir = pattern;
  }
  ~Reload() override {
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
  }

  std::string File(std::string_view name) const { return (m_dir / name).string(); }

  // Loads `path`, expecting success.
  static IXMLDOMDocument2Ptr Load(const std::string& path) {
    IXMLDOMDocument2Ptr doc = NewDocument();
    bool ok = false;
    EXPECT_EQ(doc->load(Variant(B(path)), &ok), com::S_OK) << ParseErrorOf(doc).reason;
    EXPECT_TRUE(ok);
    return doc;
  }

  std::filesystem::path m_dir;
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

// A document with every kind of markup, text outside ASCII (written as a
// character reference where the encoding lacks it) and the characters that
// differ between EBCDIC code pages, the declaration naming `encoding`.
std::string EveryKindOfMarkup(const std::string& encoding, bool ascii_only = false) {
  return "<?xml version=\"1.0\" encoding=\"" + encoding +
         "\"?><!DOCTYPE r [<!ELEMENT r ANY><!ATTLIST r a CDATA #IMPLIED><!ENTITY e \"[e]\">]><!--c!--><r "
         "a=\"" +
         (ascii_only ? "e" : "&#233;") + "[x]!\">t " + (ascii_only ? "a" : "\xC3\xA4\xE2\x82\xAC") +
         " {y}|!z#@$<![CDATA[c]]>&e;<?p d?></r>";
}

enum class Outcome {
  kLoadsAgain,       // saved, and loaded again as it was
  kUnreadable,       // refused: the parser cannot read a file in it
  kLosesCharacters,  // refused for what its converter loses; text of ASCII loads again
};

struct EncodingCase {
  const char* encoding;
  Outcome outcome;
};
void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.encoding; }

class SavedEncodings : public Reload, public ::testing::WithParamInterface<EncodingCase> {
 protected:
  void ExpectLoadsAgain(const std::string& markup) {
    IXMLDOMDocument2Ptr doc = Parse(markup);
    ASSERT_EQ(doc->save(Variant(B(File("out.xml")))), com::S_OK) << LastErrorDescription();
    EXPECT_EQ(Xml(Load(File("out.xml")).get()), Xml(doc.get()));
  }
  void ExpectRefused(const std::string& markup, const std::string& reason) {
    IXMLDOMDocument2Ptr doc = Parse(markup);
    EXPECT_EQ(doc->save(Variant(B(File("out.xml")))), com::E_FAIL);
    EXPECT_NE(LastErrorDescription().find(reason), std::string::npos) << LastErrorDescription();
    EXPECT_FALSE(std::filesystem::exists(File("out.xml")));
  }
};

// What libxml2 2.9.14 reads back: ASCII and the encodings compatible with it
// (stateful ones too), UTF-16 and UCS-2 with or without a byte order mark,
// UCS-4 big-endian, and the EBCDIC code pages (whose first bytes it reads in
// EBCDIC-US: the save fills the declaration's line past them). What it
// writes but cannot read: first bytes it recognises as no encoding (UTF-7,
// ISO-2022-KR, UTF-32 and UCS-4 little-endian, UTF-32 with its byte order
// mark, taken for UTF-16), or a declaration whose own characters come out
// otherwise (the German variant of ASCII, EBCDIC-US without '[', the Turkish
// and the katakana EBCDIC code pages). And converters that lose characters
// of text: glibc's double-byte EBCDIC ones write a substitute for what they
// lack, the ICU ones libxml2 takes for names glibc does not know drop it.
TEST_P(SavedEncodings, LoadAgainOrAreRefusedWithTheReason) {
  const std::string encoding = GetParam().encoding;
  switch (GetParam().outcome) {
    case Outcome::kLoadsAgain:
      ExpectLoadsAgain(EveryKindOfMarkup(encoding));
      break;
    case Outcome::kUnreadable:
      ExpectRefused(
          EveryKindOfMarkup(encoding, true),
          "a file in the encoding '" + encoding + "' would not load again (the parser cannot read it)");
      break;
    case Outcome::kLosesCharacters:
      ExpectRefused(
          EveryKindOfMarkup(encoding),
          "which the converter for " + encoding + " writes neither as itself nor as a character reference");
      ExpectLoadsAgain(EveryKindOfMarkup(encoding, true));
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SavedEncodings,
    ::testing::Values(
        EncodingCase{"ISO-8859-1", Outcome::kLoadsAgain}, EncodingCase{"ISO-8859-15", Outcome::kLoadsAgain},
        EncodingCase{"windows-1252", Outcome::kLoadsAgain}, EncodingCase{"KOI8-R", Outcome::kLoadsAgain},
        EncodingCase{"EUC-JP", Outcome::kLoadsAgain}, EncodingCase{"Shift_JIS", Outcome::kLoadsAgain},
        EncodingCase{"GB18030", Outcome::kLoadsAgain}, EncodingCase{"Big5", Outcome::kLoadsAgain},
        EncodingCase{"EUC-KR", Outcome::kLoadsAgain}, EncodingCase{"ISO-2022-JP", Outcome::kLoadsAgain},
        EncodingCase{"UTF-16", Outcome::kLoadsAgain}, EncodingCase{"UTF-16LE", Outcome::kLoadsAgain},
        EncodingCase{"UTF-16BE", Outcome::kLoadsAgain}, EncodingCase{"UCS-2", Outcome::kLoadsAgain},
        EncodingCase{"UCS-4", Outcome::kLoadsAgain}, EncodingCase{"UTF-32BE", Outcome::kLoadsAgain},
        EncodingCase{"IBM037", Outcome::kLoadsAgain}, EncodingCase{"IBM-1047", Outcome::kLoadsAgain},
        EncodingCase{"IBM-1140", Outcome::kLoadsAgain}, EncodingCase{"IBM-1141", Outcome::kLoadsAgain},
        EncodingCase{"IBM-1148", Outcome::kLoadsAgain}, EncodingCase{"IBM273", Outcome::kLoadsAgain},
        EncodingCase{"IBM500", Outcome::kLoadsAgain}, EncodingCase{"IBM280", Outcome::kLoadsAgain},
        EncodingCase{"IBM424", Outcome::kLoadsAgain}, EncodingCase{"UTF-7", Outcome::kUnreadable},
        EncodingCase{"ISO-2022-KR", Outcome::kUnreadable}, EncodingCase{"UTF-32LE", Outcome::kUnreadable},
        EncodingCase{"UCS-4LE", Outcome::kUnreadable}, EncodingCase{"UTF-32", Outcome::kUnreadable},
        EncodingCase{"ISO646-DE", Outcome::kUnreadable}, EncodingCase{"EBCDIC-US", Outcome::kUnreadable},
        EncodingCase{"IBM1026", Outcome::kUnreadable}, EncodingCase{"IBM930", Outcome::kUnreadable},
        EncodingCase{"IBM-939", Outcome::kLosesCharacters},
        EncodingCase{"IBM-933", Outcome::kLosesCharacters},
        EncodingCase{"IBM-500", Outcome::kLosesCharacters},
        EncodingCase{"IBM-273", Outcome::kLosesCharacters}),
    [](const auto& info) {
      std::string name = info.param.encoding;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// An EBCDIC file written by another program (iconv) loads, saves in its own
// code page and loads again the same.
TEST_F(Reload, AnEbcdicFileOfAnotherProgramSavesAndLoadsAgain) {
  const std::string text =
      "<?xml version=\"1.0\" encoding=\"IBM-1141\"?>\n<Dokument Titel=\"[1] {2}\">Gr\xC3\xBC\xC3\x9F"
      "e, \xE2\x82\xAC 5 <!-- ! --></Dokument>\n";
  const std::string bytes = Transcoded(text, "IBM-1141");
  ASSERT_FALSE(bytes.empty());
  std::ofstream(File("ebcdic.xml"), std::ios::binary) << bytes;
  IXMLDOMDocument2Ptr doc = Load(File("ebcdic.xml"));
  EXPECT_EQ(Xml(doc.get()), Xml(Parse(text).get()));
  ASSERT_EQ(doc->save(Variant(B(File("again.xml")))), com::S_OK) << LastErrorDescription();
  EXPECT_EQ(Xml(Load(File("again.xml")).get()), Xml(doc.get()));
}

// A declaration that would not read again is refused where it is made or
// changed, so neither save nor the xml property can write one.
TEST_F(Reload, AMalformedDeclarationIsRefusedWhereItIsMadeOrChanged) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  IXMLDOMProcessingInstructionPtr declaration;
  EXPECT_EQ(
      doc->createProcessingInstruction(B("xml"), B("version='1.0'encoding='UTF-8'"), declaration.Receive()),
      com::E_INVALIDARG);
  EXPECT_NE(LastErrorDescription().find("blank needed before 'encoding'"), std::string::npos);

  ASSERT_EQ(doc->createProcessingInstruction(B("xml"), B("version='1.0'"), declaration.Receive()), com::S_OK);
  Append(doc.get(), declaration.get());
  Append(doc.get(), Element(doc, "r").get());
  EXPECT_EQ(declaration->put_data(B("<&>\"'")), com::E_INVALIDARG);
  EXPECT_NE(LastErrorDescription().find("is no XML declaration"), std::string::npos);
  EXPECT_EQ(declaration->put_text(B("encoding='UTF-8'")), com::E_INVALIDARG);
  EXPECT_NE(LastErrorDescription().find("it does not start with the version"), std::string::npos);

  ASSERT_EQ(doc->save(Variant(B(File("out.xml")))), com::S_OK) << LastErrorDescription();
  IXMLDOMDocument2Ptr again = NewDocument();
  bool loaded = false;
  ASSERT_EQ(again->load(Variant(B(File("out.xml"))), &loaded), com::S_OK);
  EXPECT_TRUE(loaded);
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
