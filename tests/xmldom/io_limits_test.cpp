// SPDX-License-Identifier: MIT
// Limits of what the parser reads, reported as what they are; loadXML text
// and files within the same limits; saving refuses what would not load again.
#include <gtest/gtest.h>
#include <libxml/parserInternals.h>

#include <string>

#include "io/reload_limits.h"
#include "io/text_node_limit.h"
#include "io_test_support.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "tree/tree_link.h"

namespace xmldom::io::testing {
namespace {

constexpr std::size_t kTenMegabytes = XML_MAX_TEXT_LENGTH;

// ---- libxml2 2.9's own behaviour, which the text limit is built on ----

struct RawParse {
  bool loaded;
  int firstCode;
  std::string firstMessage;
};

// libxml2 alone, reading `text` in chunks as it reads a file.
RawParse ParseWithLibxml(std::string_view text, int options) {
  struct Chunks {
    std::string_view rest;
    static int Read(void* context, char* buffer, int length) {
      auto& rest = static_cast<Chunks*>(context)->rest;
      const std::size_t count = std::min(rest.size(), static_cast<std::size_t>(length));
      rest.copy(buffer, count);
      rest.remove_prefix(count);
      return static_cast<int>(count);
    }
  } input{text};
  RawParse result{false, 0, {}};
  const auto first = [](void* context, xmlErrorPtr error) {
    auto& seen = *static_cast<RawParse*>(context);
    if (seen.firstCode == 0) seen = {false, error->code, error->message};
  };
  xmlSetStructuredErrorFunc(&result, first);
  const shared::OwnedParserContext ctxt(xmlNewParserCtxt());
  const shared::OwnedDoc doc(
      xmlCtxtReadIO(ctxt.get(), &Chunks::Read, nullptr, &input, nullptr, nullptr, options));
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  result.loaded = doc && ctxt->wellFormed != 0;
  return result;
}

// The limit sits in the handler that appends text, and is told as running
// out of memory; XML_PARSE_HUGE lifts it.
TEST(IoLibxmlFacts, TextNodeLimitIsInTheTextHandler) {
  const std::string document = "<a>" + std::string(kTenMegabytes + 1, 'x') + "</a>";
  const RawParse limited = ParseWithLibxml(document, XML_PARSE_NONET);
  EXPECT_FALSE(limited.loaded);
  EXPECT_EQ(limited.firstCode, XML_ERR_NO_MEMORY);
  EXPECT_NE(limited.firstMessage.find("huge text node"), std::string::npos) << limited.firstMessage;
  EXPECT_TRUE(ParseWithLibxml(document, XML_PARSE_NONET | XML_PARSE_HUGE).loaded);
}

// A document type whose entity e5 stands for a million characters, ten times
// e4 and so on, in under 400 bytes.
std::string TenfoldEntities() {
  std::string subset = "<!DOCTYPE r [<!ENTITY e0 'xxxxxxxxxx'>";
  for (int level = 1; level <= 5; ++level) {
    std::string value;
    for (int copy = 0; copy < 10; ++copy) value += "&e" + std::to_string(level - 1) + ";";
    subset += "<!ENTITY e" + std::to_string(level) + " '" + value + "'>";
  }
  return subset + "]>";
}

// ... but XML_PARSE_HUGE for the whole parse also turns off the guard
// against entity expansion, which is why the service never sets it.
TEST(IoLibxmlFacts, HugeOptionTurnsOffTheExpansionGuard) {
  std::string document = TenfoldEntities();
  document += "<r a='&e5;'/>";
  const RawParse guarded = ParseWithLibxml(document, XML_PARSE_NONET);
  EXPECT_FALSE(guarded.loaded);
  EXPECT_EQ(guarded.firstCode, XML_ERR_ENTITY_LOOP) << guarded.firstMessage;
  EXPECT_TRUE(ParseWithLibxml(document, XML_PARSE_NONET | XML_PARSE_HUGE).loaded);
}

// The service lifts the text limit alone: the guard still refuses the expansion.
TEST(IoLibxmlFacts, TheServiceKeepsTheExpansionGuard) {
  std::string document = TenfoldEntities();
  document += "<r a='&e5;'>" + std::string(kTenMegabytes + 1, 'x') + "</r>";
  const ParseResult result = ParseUtf8(document);
  const DocPtr doc(result.doc);
  EXPECT_EQ(doc, nullptr);
  EXPECT_NE(result.error.reason.find("entity reference loop"), std::string::npos) << result.error.reason;
}

// ---- the text node limit, on a small limit so that its workings show ----

struct LimitedParse {
  bool loaded;
  std::string message;
};

LimitedParse ParseWithTextLimit(std::string_view text, std::size_t limit) {
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const shared::OwnedParserContext ctxt(xmlNewParserCtxt());
  sink.Attach(ctxt.get());
  const ScopedTextNodeLimit guard(ctxt.get(), limit);
  const shared::OwnedDoc doc(xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()),
                                               nullptr, nullptr, XML_PARSE_NONET));
  return {doc && ctxt->wellFormed != 0, sink.first_error().message};
}

struct TextLimitCase {
  const char* name;
  std::string document;
  bool loads;
};
void PrintTo(const TextLimitCase& c, std::ostream* os) { *os << c.name; }

class IoTextNodeLimit : public ::testing::TestWithParam<TextLimitCase> {};

TEST_P(IoTextNodeLimit, RefusesTextBeyondItNamingTheLimit) {
  const LimitedParse parse = ParseWithTextLimit(GetParam().document, 100);
  EXPECT_EQ(parse.loaded, GetParam().loads) << parse.message;
  if (!GetParam().loads) {
    EXPECT_EQ(parse.message,
              "A text node or CDATA section is longer than 100 bytes, the most the parser builds");
  }
}

const std::string kSixty(60, 'x');

INSTANTIATE_TEST_SUITE_P(
    Cases, IoTextNodeLimit,
    ::testing::Values(
        TextLimitCase{"at_the_limit", "<a>" + std::string(100, 'x') + "</a>", true},
        TextLimitCase{"one_byte_beyond", "<a>" + std::string(101, 'x') + "</a>", false},
        TextLimitCase{"pieces_joined_into_one_node", "<a>" + kSixty + "&amp;" + kSixty + "</a>", false},
        TextLimitCase{"pieces_apart", "<a>" + kSixty + "<b/>" + kSixty + "</a>", true},
        TextLimitCase{"cdata_sections_joined", "<a><![CDATA[" + kSixty + "]]><![CDATA[" + kSixty + "]]></a>",
                      false},
        TextLimitCase{"text_and_cdata_apart", "<a>" + kSixty + "<![CDATA[" + kSixty + "]]></a>", true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the parser's real limits, through loadXML text and files alike ----

// Parses `document` as loadXML text and as a file; both results.
class IoReadLimits : public ::testing::Test {
 protected:
  void ExpectBothLoad(const std::string& document) {
    const ParseResult text = ParseUtf8(document);
    const DocPtr text_doc(text.doc);
    EXPECT_NE(text_doc, nullptr) << "loadXML text: " << text.error.reason;
    const ParseResult file = ParseFile(m_dir.Write("in.xml", document), {});
    const DocPtr file_doc(file.doc);
    EXPECT_NE(file_doc, nullptr) << "file: " << file.error.reason;
  }

  void ExpectBothRefuse(const std::string& document, const std::string& reason) {
    for (const ParseResult& result : {ParseUtf8(document), ParseFile(m_dir.Write("in.xml", document), {})}) {
      const DocPtr doc(result.doc);
      EXPECT_EQ(doc, nullptr);
      EXPECT_EQ(result.error.errorCode, kParseErrorMalformed) << result.error.reason;
      EXPECT_NE(result.error.reason.find(reason), std::string::npos) << result.error.reason;
    }
  }

  TempDir m_dir;
};

TEST_F(IoReadLimits, TextNodeOfTwentyMegabytesLoads) {
  ExpectBothLoad("<a>" + std::string(20'000'000, 'x') + "</a>");
}

TEST_F(IoReadLimits, AdjacentCdataSectionsBeyondTenMegabytesLoad) {
  const std::string section = "<![CDATA[" + std::string(4'000'000, 'x') + "]]>";
  ExpectBothLoad("<a>" + section + section + section + "</a>");
}

TEST_F(IoReadLimits, ElevenMegabytesOfElementsLoad) {
  const std::string element = "<b>" + std::string(1000, 'x') + "</b>";
  std::string document = "<a>";
  while (document.size() < 11'000'000) document += element;
  ExpectBothLoad(document + "</a>");
}

TEST_F(IoReadLimits, CommentBeyondTheLimitIsRefusedNamingIt) {
  ExpectBothRefuse("<a><!--" + std::string(kTenMegabytes + 1, 'x') + "--></a>",
                   "longer than the 10000000 bytes the parser reads");
}

TEST_F(IoReadLimits, AttributeValueBeyondTheLimitIsRefusedNamingIt) {
  ExpectBothRefuse("<a b='" + std::string(kTenMegabytes + 1000, 'x') + "'/>",
                   "AttValue length too long (longer than the 10000000 bytes the parser reads)");
}

// libxml2 2.9 keeps a start tag whole in its read-ahead buffer and gives up
// when that holds more than 10,000,000 bytes; it seldom moves the buffer on
// between start tags, so several large ones close together add up.
TEST_F(IoReadLimits, LargeStartTagsCloseTogetherAreRefusedNamingTheReadAhead) {
  std::string document = "<r>";
  for (int element = 0; element < 15; ++element)
    document += "<q a='" + std::string(1'000'000, 'v') + "'>t</q>";
  ExpectBothRefuse(document + "</r>", "longer than the 10000000 bytes the parser reads at once");
}

// ---- saving refuses what would not load again ----

// A tree made by hand, as the node layer builds one (no merging of text).
class IoSaveLimits : public ::testing::Test {
 protected:
  IoSaveLimits() : m_doc(xmlNewDoc(BAD_CAST "1.0")) {
    m_root = xmlNewDocNode(m_doc.get(), nullptr, BAD_CAST "r", nullptr);
    xmlDocSetRootElement(m_doc.get(), m_root);
  }

  // Links `node` as the last child of the root without merging it into a text before it.
  void Add(xmlNodePtr node) { tree::LinkChild(m_root, node, nullptr); }

  std::string Finding(const ReadLimits& limits, bool unicode_output = true) {
    return FirstBeyondReadLimits(reinterpret_cast<xmlNodePtr>(m_doc.get()), unicode_output, limits);
  }

  DocPtr m_doc;
  xmlNodePtr m_root;
};

constexpr ReadLimits kSmall{.textNode = 100, .content = 50, .startTag = 40};

TEST_F(IoSaveLimits, AdjacentTextNodesCountAsOne) {
  Add(xmlNewDocText(m_doc.get(), BAD_CAST kSixty.c_str()));
  EXPECT_EQ(Finding(kSmall), "");
  Add(xmlNewDocText(m_doc.get(), BAD_CAST kSixty.c_str()));
  EXPECT_EQ(Finding(kSmall), "A text is 120 bytes long, more than the 100 bytes the parser reads");
}

TEST_F(IoSaveLimits, CommentsInstructionsAndCdataSectionsEachWithinTheContentLimit) {
  const std::string over(51, 'x');
  Add(xmlNewDocComment(m_doc.get(), BAD_CAST std::string(50, 'x').c_str()));
  EXPECT_EQ(Finding(kSmall), "");
  Add(xmlNewDocPI(m_doc.get(), BAD_CAST "p", BAD_CAST over.c_str()));
  EXPECT_EQ(Finding(kSmall),
            "The processing instruction 'p' is 51 bytes long, more than the 50 bytes the parser reads");
  xmlNodePtr pi = m_root->last;
  xmlUnlinkNode(pi);
  xmlFreeNode(pi);
  Add(xmlNewCDataBlock(m_doc.get(), BAD_CAST over.c_str(), static_cast<int>(over.size())));
  EXPECT_EQ(Finding(kSmall), "A CDATA section is 51 bytes long, more than the 50 bytes the parser reads");
}

TEST_F(IoSaveLimits, StartTagCountsItsAttributesAsWritten) {
  xmlSetProp(m_root, BAD_CAST "a", BAD_CAST "\"\"\"\"");  // <r a="&quot;&quot;&quot;&quot;">: 32 bytes
  EXPECT_EQ(Finding(kSmall), "");
  xmlSetProp(m_root, BAD_CAST "b", BAD_CAST "12345");  // and b="12345": 10 bytes more
  EXPECT_EQ(Finding(kSmall),
            "The start tag of the element 'r' is 42 bytes long, more than the 40 bytes the parser reads");
}

TEST_F(IoSaveLimits, NonAsciiCountsAsAReferenceInAnEncodingWithoutIt) {
  xmlSetProp(m_root, BAD_CAST "a",
             BAD_CAST "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");  // four euro signs
  EXPECT_EQ(Finding(kSmall, true), "");
  EXPECT_NE(Finding(kSmall, false), "");
}

TEST_F(IoSaveLimits, SaveRefusesBeforeWritingAnything) {
  const TempDir dir;
  Add(xmlNewDocComment(m_doc.get(), BAD_CAST std::string(kTenMegabytes + 1, 'x').c_str()));
  std::string error;
  EXPECT_EQ(SaveDocument(m_doc.get(), dir.File("out.xml"), error), com::E_FAIL);
  EXPECT_NE(error.find("A comment is 10000001 bytes long, more than the 10000000 bytes the parser reads"),
            std::string::npos)
      << error;
  EXPECT_FALSE(std::filesystem::exists(dir.File("out.xml")));
}

TEST_F(IoSaveLimits, TwentyMegabytesOfTextSaveAndLoadAgain) {
  const TempDir dir;
  const std::string text(10'000'000, 'x');
  Add(xmlNewDocText(m_doc.get(), BAD_CAST text.c_str()));
  Add(xmlNewDocText(m_doc.get(), BAD_CAST text.c_str()));
  std::string error;
  ASSERT_EQ(SaveDocument(m_doc.get(), dir.File("out.xml"), error), com::S_OK) << error;
  ParseResult reloaded = ParseFile(dir.File("out.xml"), {});
  const DocPtr again(reloaded.doc);
  ASSERT_NE(again, nullptr) << reloaded.error.reason;
  EXPECT_EQ(xmlStrlen(xmlDocGetRootElement(again.get())->children->content), 20'000'000);
}

}  // namespace
}  // namespace xmldom::io::testing
