// SPDX-License-Identifier: MIT
// Indented serialisation and saving: children of elements whose content is
// elements only on lines of their own, text never changed (mixed content,
// xml:space="preserve", CDATA, entity references), the tree as it was, and
// the same bytes as before without indentation.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include <string>

#include "io_test_support.h"

namespace xmldom::io::testing {
namespace {

// Serialises trees with the indented layout and compares the exact text, then makes sure that
// neither the tree nor the plain output has changed. Small documents go through a table of cases,
// a very deep tree is built directly with libxml2, and saving to a file is checked with both
// layouts. Indented reports a failed serialisation itself and returns whatever text it has.
std::string Indented(const xmlNode* node) {
  std::string out;
  std::string error;
  EXPECT_EQ(SerializeNode(node, out, error, Layout::Indented), com::S_OK) << error;
  return out;
}

struct IndentCase {
  const char* name;
  const char* document;
  const char* indented;  // the document element, serialised alone
};
void PrintTo(const IndentCase& c, std::ostream* os) { *os << c.name; }

class IoIndentation : public ::testing::TestWithParam<IndentCase> {};

TEST_P(IoIndentation, LaysOutElementContentAndKeepsEveryText) {
  // White space between elements is kept in the tree, so the indented layout itself has to replace
  // it with its own line breaks.
  const DocPtr doc = ParseOrFail(GetParam().document, {.preserveWhiteSpace = true});
  // Two snapshots are taken before indenting, one of the tree and one of its plain serialisation,
  // and both are compared again afterwards.
  const std::string before = Dumped(doc);
  const std::string asBuilt = Xml(xmlDocGetRootElement(doc.get()));
  EXPECT_EQ(Indented(xmlDocGetRootElement(doc.get())), GetParam().indented);
  EXPECT_EQ(Dumped(doc), before) << "the tree changed";
  EXPECT_EQ(Xml(xmlDocGetRootElement(doc.get())), asBuilt);
}

// Text or CDATA directly inside an element keeps everything below it as written: in the mixed case
// b and i stay on the line of p, while its sibling q gets its own. Preserved space works the same
// way, and xml:space="default" further down does not bring indentation back.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoIndentation,
    ::testing::Values(
        IndentCase{"Nested", "<a><b><c>x</c><d/></b><e/></a>",
                   "<a>\n  <b>\n    <c>x</c>\n    <d/>\n  </b>\n  <e/>\n</a>"},
        IndentCase{"TextOnly", "<a>  some text  </a>", "<a>  some text  </a>"},
        IndentCase{"Empty", "<a/>", "<a/>"},
        // White space between elements is what indentation stands in for.
        IndentCase{"WhiteSpaceBetweenElements", "<a>\n <b/>   <c/>\t</a>", "<a>\n  <b/>\n  <c/>\n</a>"},
        IndentCase{"MixedContentAsItIs", "<a><p>one <b><i>two</i></b> three</p><q/></a>",
                   "<a>\n  <p>one <b><i>two</i></b> three</p>\n  <q/>\n</a>"},
        IndentCase{"PreservedSpaceAsItIs", "<a><p xml:space='preserve'><q><r/></q> </p><s><t/></s></a>",
                   "<a>\n  <p xml:space=\"preserve\"><q><r/></q> </p>\n  <s>\n    <t/>\n  </s>\n</a>"},
        IndentCase{"PreservedFromAbove", "<a xml:space='preserve'><b><c/></b></a>",
                   "<a xml:space=\"preserve\"><b><c/></b></a>"},
        IndentCase{"DefaultSpaceAgainBelowPreserve",
                   "<a><p xml:space='preserve'><q xml:space='default'><r/></q></p></a>",
                   "<a>\n  <p xml:space=\"preserve\"><q xml:space=\"default\"><r/></q></p>\n</a>"},
        IndentCase{"CdataIsText", "<a><![CDATA[x]]><b/></a>", "<a><![CDATA[x]]><b/></a>"},
        IndentCase{"CommentsAndInstructionsOnLines", "<a><!--c--><b/><?pi data?></a>",
                   "<a>\n  <!--c-->\n  <b/>\n  <?pi data?>\n</a>"},
        IndentCase{"AttributesAndNamespacesKept", "<p:a xmlns:p='urn:p' k='v'><p:b q='&lt;'/></p:a>",
                   "<p:a xmlns:p=\"urn:p\" k=\"v\">\n  <p:b q=\"&lt;\"/>\n</p:a>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Built, not parsed: deeper than the parser reads (and than a recursion
// over it would go unnoticed with a small stack).
TEST(IoIndentationDepth, ADeepTreeIsLaidOutWithoutRecursion) {
  constexpr int kDepth = 3000;
  const DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr element = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "r", nullptr);
  // Once attached as the root, the whole tree belongs to the document and is freed with it.
  xmlDocSetRootElement(doc.get(), element);
  for (int level = 0; level < kDepth; ++level) element = xmlNewChild(element, nullptr, BAD_CAST "e", nullptr);
  xmlNewChild(element, nullptr, BAD_CAST "leaf", nullptr);
  const std::string indented = Indented(xmlDocGetRootElement(doc.get()));
  // The leaf sits below r and 3000 nested elements, at level 3001, so two spaces per level make
  // 6002. The line breaks on both sides make the match exact.
  EXPECT_NE(indented.find("\n" + std::string(2 * (kDepth + 1), ' ') + "<leaf/>\n"), std::string::npos);
}

TEST(IoIndentationSave, WritesTheDocumentIndentedAndOnlyWhenAsked) {
  const TempDir dir;
  const DocPtr doc = ParseOrFail("<?xml version='1.0' encoding='UTF-8'?><a><b>x</b><c/></a>");
  std::string error;
  const std::string asBuilt = dir.File("as-built.xml");
  const std::string indented = dir.File("indented.xml");
  // The same tree is saved plain first and indented second, so the two files differ only by the
  // layout.
  ASSERT_EQ(SaveDocument(doc.get(), asBuilt, error), com::S_OK) << error;
  ASSERT_EQ(SaveDocument(doc.get(), indented, error, Layout::Indented), com::S_OK) << error;
  // The declaration keeps its single quotes, and a line break follows both it and the root element
  // in either layout. Only the inside of the root element changes with indentation.
  EXPECT_EQ(ReadBytes(asBuilt), "<?xml version='1.0' encoding='UTF-8'?>\n<a><b>x</b><c/></a>\n");
  EXPECT_EQ(ReadBytes(indented), "<?xml version='1.0' encoding='UTF-8'?>\n<a>\n  <b>x</b>\n  <c/>\n</a>\n");
}

}  // namespace
}  // namespace xmldom::io::testing
