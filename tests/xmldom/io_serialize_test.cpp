// SPDX-License-Identifier: MIT
// The `xml` property: markup of a subtree with namespace fixup, documents with
// their newline and declaration rules, and a tree left as it was.
#include <gtest/gtest.h>
#include <libxml/globals.h>
#include <libxml/tree.h>

#include <string>

#include "io_test_support.h"
#include "shared/implicit_namespace.h"

namespace xmldom::io::testing {
namespace {

// The element reached from the root by following first-element-child steps.
xmlNodePtr ElementAt(const DocPtr& doc, int depth) {
  // Depth 0 is the root itself; in <r><s><p:a/></s></r>, depth 2 is p:a. Text and other nodes
  // before an element are skipped.
  xmlNodePtr node = xmlDocGetRootElement(doc.get());
  for (int step = 0; step < depth; ++step) {
    // Each step but the last has to find an element, since the next one reads its children. The
    // last may end in null, which the caller asserts against.
    node = node->children;
    while (node != nullptr && node->type != XML_ELEMENT_NODE) node = node->next;
  }
  return node;
}

struct SubtreeCase {
  const char* name;
  const char* document;
  int depth;  // element to write: this many first-element-child steps below the root
  const char* xml;
};
// Printed as its name, so that test names and messages say which case failed.
void PrintTo(const SubtreeCase& c, std::ostream* os) { *os << c.name; }

class IoSerializeSubtree : public ::testing::TestWithParam<SubtreeCase> {};

TEST_P(IoSerializeSubtree, DeclaresWhatItUsesFromAncestors) {
  const DocPtr doc = ParseOrFail(GetParam().document, {.preserveWhiteSpace = true});
  // A dump of the whole document, compared again after the call, shows a declaration added
  // anywhere in the tree and not just on the written element.
  const std::string before = Dumped(doc);
  xmlNodePtr node = ElementAt(doc, GetParam().depth);
  ASSERT_NE(node, nullptr);
  // The head of the element's own list of declarations. If the fixup hangs inherited ones on the
  // node while it writes, the same pointer must be back afterwards.
  const xmlNs* own_declarations = node->nsDef;
  EXPECT_EQ(Xml(node), GetParam().xml);
  EXPECT_EQ(node->nsDef, own_declarations);
  EXPECT_EQ(Dumped(doc), before);
}

// Only prefixes in use are taken over: u is dropped in unused_not_added, and xmlns="" there keeps
// the outer default out. In nearest_binding, p is bound to urn:1 and then urn:2, and the inner one
// wins. In deep_use_only, p is used two levels down but declared on the element written, the top
// of the output.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoSerializeSubtree,
    ::testing::Values(
        SubtreeCase{"parent_prefix", "<r xmlns:p=\"urn:p\"><p:a/></r>", 1, "<p:a xmlns:p=\"urn:p\"/>"},
        SubtreeCase{"grandparent_prefix_and_default",
                    "<r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><s><p:a><b/></p:a></s></r>", 2,
                    "<p:a xmlns:p=\"urn:p\" xmlns=\"urn:d\"><b/></p:a>"},
        SubtreeCase{"attribute_prefix", "<r xmlns:q=\"urn:q\"><a q:x=\"1\"/></r>", 1,
                    "<a xmlns:q=\"urn:q\" q:x=\"1\"/>"},
        SubtreeCase{"unused_not_added", "<r xmlns:u=\"urn:u\" xmlns=\"urn:d\"><a xmlns=\"\"><b/></a></r>", 1,
                    "<a xmlns=\"\"><b/></a>"},
        SubtreeCase{"own_declaration_kept", "<r xmlns:p=\"urn:p\"><p:a xmlns:p=\"urn:p\"><p:b/></p:a></r>", 1,
                    "<p:a xmlns:p=\"urn:p\"><p:b/></p:a>"},
        SubtreeCase{"nearest_binding", "<r xmlns:p=\"urn:1\"><s xmlns:p=\"urn:2\"><p:a/></s></r>", 2,
                    "<p:a xmlns:p=\"urn:2\"/>"},
        SubtreeCase{"xml_prefix_never_declared", "<r><a xml:lang=\"en\"/></r>", 1, "<a xml:lang=\"en\"/>"},
        SubtreeCase{"no_ancestor", "<p:a xmlns:p=\"urn:p\"><p:b/></p:a>", 0,
                    "<p:a xmlns:p=\"urn:p\"><p:b/></p:a>"},
        SubtreeCase{"deep_use_only", "<r xmlns:p=\"urn:p\"><a><b><c p:x=\"1\"/></b></a></r>", 1,
                    "<a xmlns:p=\"urn:p\"><b><c p:x=\"1\"/></b></a>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoSerializeNamespaces, ImplicitDeclarationsArePrinted) {
  const DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "e1", nullptr);
  xmlDocSetRootElement(doc.get(), root);
  xmlNsPtr default_ns = xmlNewNs(root, BAD_CAST "default-uri", nullptr);
  // A declaration marked implicit still has to appear in the markup; without it, e1 would be read
  // back in no namespace.
  shared::MarkImplicit(default_ns);
  xmlSetNs(root, default_ns);
  xmlNodePtr child = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "e2", nullptr);
  xmlAddChild(root, child);
  // The empty declaration takes e2 out of the default namespace of e1. If it were left out, a
  // reader would put e2 into default-uri.
  shared::MarkImplicit(xmlNewNs(child, BAD_CAST "", nullptr));
  EXPECT_EQ(Xml(root), "<e1 xmlns=\"default-uri\"><e2 xmlns=\"\"/></e1>");
  EXPECT_EQ(Xml(child), "<e2 xmlns=\"\"/>");
  EXPECT_EQ(Xml(doc.get()), "<e1 xmlns=\"default-uri\"><e2 xmlns=\"\"/></e1>\n");
}

// ---- documents ----

struct DocumentCase {
  const char* name;
  const char* input;
  const char* xml;
};
void PrintTo(const DocumentCase& c, std::ostream* os) { *os << c.name; }

class IoSerializeDocument : public ::testing::TestWithParam<DocumentCase> {};

TEST_P(IoSerializeDocument, NewlineAfterEachTopLevelNode) {
  // Whitespace is kept so that the blanks around <b/> in top_level_nodes survive; the newlines
  // belong between top-level nodes and not inside the root.
  const DocPtr doc = ParseOrFail(GetParam().input, {.preserveWhiteSpace = true});
  EXPECT_EQ(Xml(doc.get()), GetParam().xml);
}

// The encoding is taken out of the declaration, except for utf-16, while version, standalone and
// the quote style stay. In top_level_nodes, the input's line breaks outside the root are not
// doubled, and nodes that stood together, such as the processing instruction and the root, are now
// separated.
INSTANTIATE_TEST_SUITE_P(
    Cases, IoSerializeDocument,
    ::testing::Values(DocumentCase{"no_declaration", "<a/>", "<a/>\n"},
                      DocumentCase{"encoding_dropped", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a/>",
                                   "<?xml version=\"1.0\"?>\n<a/>\n"},
                      DocumentCase{"standalone_kept",
                                   "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?><a/>",
                                   "<?xml version=\"1.0\" standalone=\"yes\"?>\n<a/>\n"},
                      DocumentCase{"utf16_kept", "<?xml version=\"1.0\" encoding=\"utf-16\"?><a/>",
                                   "<?xml version=\"1.0\" encoding=\"utf-16\"?>\n<a/>\n"},
                      DocumentCase{"single_quotes", "<?xml version='1.0' encoding='UTF-8'?><a/>",
                                   "<?xml version='1.0'?>\n<a/>\n"},
                      DocumentCase{"top_level_nodes",
                                   "<?xml version=\"1.0\"?>\n<!--c-->\n<?pi x?><a> <b/> </a><!--d-->",
                                   "<?xml version=\"1.0\"?>\n<!--c-->\n<?pi x?>\n<a> <b/> </a>\n<!--d-->\n"},
                      DocumentCase{"doctype", "<!DOCTYPE a [<!ENTITY e \"v\">]><a>&e;</a>",
                                   "<!DOCTYPE a [\n<!ENTITY e \"v\">\n]>\n<a>&e;</a>\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoSerializeDocumentTree, DeclarationNodeIsUnchanged) {
  const DocPtr doc = ParseOrFail(R"(<?xml version="1.0" encoding="ISO-8859-1"?><a/>)");
  Xml(doc.get());
  // The declaration is the document's first child, with its text as content. The output leaves the
  // encoding out, but the node must still hold it, or a later save would no longer know which
  // encoding to use.
  EXPECT_EQ(Text(doc->children->content), "version=\"1.0\" encoding=\"ISO-8859-1\"");
}

// ---- single nodes ----

struct NodeCase {
  const char* name;
  const char* document;
  // Takes the root and returns the node to write. A function can reach an attribute too, which is
  // not among the element's children.
  xmlNodePtr (*pick)(xmlNodePtr root);
  const char* xml;
};
void PrintTo(const NodeCase& c, std::ostream* os) { *os << c.name; }

class IoSerializeNode : public ::testing::TestWithParam<NodeCase> {};

TEST_P(IoSerializeNode, WritesItsMarkup) {
  const DocPtr doc = ParseOrFail(GetParam().document, {.preserveWhiteSpace = true});
  EXPECT_EQ(Xml(GetParam().pick(xmlDocGetRootElement(doc.get()))), GetParam().xml);
}

// libxml2 keeps attributes in a list of their own, and xmlAttr begins with the same fields as
// xmlNode, type among them. The cast is the library's usual way to pass one, and the type field
// tells them apart.
xmlNodePtr FirstAttribute(xmlNodePtr root) { return reinterpret_cast<xmlNodePtr>(root->properties); }
xmlNodePtr FirstChild(xmlNodePtr root) { return root->children; }
xmlNodePtr Itself(xmlNodePtr root) { return root; }

// The tab in the attribute comes out as &#9; because a parser would normalise a raw one to a
// space. In no_indentation, <d></d> becomes <d/>, and no line breaks are added between the
// elements.
INSTANTIATE_TEST_SUITE_P(
    Kinds, IoSerializeNode,
    ::testing::Values(
        NodeCase{"attribute", "<a b='x &amp; &lt; \"q\" &#9;'/>", FirstAttribute,
                 "b=\"x &amp; &lt; &quot;q&quot; &#9;\""},
        NodeCase{"prefixed_attribute", "<a xmlns:p='urn:p' p:b='1'/>", FirstAttribute, "p:b=\"1\""},
        NodeCase{"non_ascii_attribute", "<a b='\xC3\xA9\xE2\x82\xAC'/>", FirstAttribute,
                 "b=\"\xC3\xA9\xE2\x82\xAC\""},
        NodeCase{"text", "<a>x &lt; y &amp; z &gt; \xC3\xA9</a>", FirstChild,
                 "x &lt; y &amp; z &gt; \xC3\xA9"},
        NodeCase{"cdata", "<a><![CDATA[<x>&]]></a>", FirstChild, "<![CDATA[<x>&]]>"},
        NodeCase{"comment", "<a><!-- c --></a>", FirstChild, "<!-- c -->"},
        NodeCase{"pi", "<a><?t d?></a>", FirstChild, "<?t d?>"},
        NodeCase{"entity_reference", "<!DOCTYPE a [<!ENTITY e 'v'>]><a>&e;</a>", FirstChild, "&e;"},
        NodeCase{"no_indentation", "<a><b><c/></b><d></d></a>", Itself, "<a><b><c/></b><d/></a>"},
        NodeCase{"non_ascii_element", "<a \xC3\xA9='\xC3\xA9'>\xE2\x82\xAC</a>", Itself,
                 "<a \xC3\xA9=\"\xC3\xA9\">\xE2\x82\xAC</a>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IoSerializeNodeCreated, AttributeOfADocumentWithoutEncodingStaysRaw) {
  const DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr root = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "a", nullptr);
  xmlDocSetRootElement(doc.get(), root);
  // With no encoding set on the document, libxml2's own attribute writer may turn non-ASCII
  // characters into references. The expected markup holds the UTF-8 bytes, and the field must
  // still be null afterwards.
  xmlNewProp(root, BAD_CAST "b", BAD_CAST "\xC3\xA9");
  ASSERT_EQ(doc->encoding, nullptr);
  EXPECT_EQ(Xml(root), "<a b=\"\xC3\xA9\"/>");
  EXPECT_EQ(doc->encoding, nullptr);
}

TEST(IoSerializeNodeCreated, FragmentWritesItsChildren) {
  const DocPtr doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr fragment = xmlNewDocFragment(doc.get());
  xmlAddChild(fragment, xmlNewDocNode(doc.get(), nullptr, BAD_CAST "a", nullptr));
  xmlAddChild(fragment, xmlNewDocText(doc.get(), BAD_CAST "t"));
  // A fragment has no markup of its own, so its children follow one another directly, without the
  // newlines that a document's top-level nodes get.
  EXPECT_EQ(Xml(fragment), "<a/>t");
  // The fragment was never linked into the tree, so it has to be freed here, along with its
  // children, while its document still exists.
  xmlFreeNode(fragment);
}

TEST(IoSerializeHost, HostSaveDefaultsDoNotLeakIn) {
  const int previous_no_empty = xmlSaveNoEmptyTags;
  const int previous_indent = xmlIndentTreeOutput;
  // With this set, libxml2 writes <b></b> for an empty element. Both settings are globals that a
  // host program may change, and the output must not follow them.
  xmlSaveNoEmptyTags = 1;
  xmlIndentTreeOutput = 1;
  const DocPtr doc = ParseOrFail("<a><b/></a>");
  const std::string xml = Xml(xmlDocGetRootElement(doc.get()));
  // Read before the old values go back: the serialiser may change the setting while it works, but
  // must return it to the host's 1. The expectations come last, when the globals are already
  // restored.
  const bool restored = xmlSaveNoEmptyTags == 1;
  xmlSaveNoEmptyTags = previous_no_empty;
  xmlIndentTreeOutput = previous_indent;
  EXPECT_EQ(xml, "<a><b/></a>");
  EXPECT_TRUE(restored);
}

// Markup larger than the pieces the serialiser collects it in comes out
// whole and in order, several megabytes of it, multi-byte characters and
// escapes across the joins; an attribute's markup loses its leading space
// after the join.
TEST(IoSerializeLarge, MarkupOfManyPiecesIsJoinedInOrder) {
  std::string attribute;
  // Grows to 1.5 MiB. The running number makes each piece different, so a lost, repeated or
  // swapped block would show, and its changing length shifts where the two-byte character and the
  // escape fall.
  for (int i = 0; attribute.size() < (3u << 20) / 2; ++i)
    attribute += "\xC3\xA9" + std::to_string(i) + "&lt;";
  std::string text;
  // Another 2.5 MiB, with a three-byte character. The escapes are already in the form the
  // serialiser writes, so the same strings serve as both input and expected output.
  for (int i = 0; text.size() < (5u << 20) / 2; ++i) text += std::to_string(i) + "\xE2\x82\xAC&amp; ";
  const DocPtr doc = ParseOrFail("<r a='" + attribute + "'>" + text + "</r>");
  // Differs from the source only in the attribute's quotes, single in the input and double in the
  // output.
  const std::string element = "<r a=\"" + attribute + "\">" + text + "</r>";
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  EXPECT_EQ(Xml(root), element);
  EXPECT_EQ(Xml(doc.get()), element + "\n");
  EXPECT_EQ(Xml(reinterpret_cast<xmlNodePtr>(root->properties)), "a=\"" + attribute + "\"");
}

}  // namespace
}  // namespace xmldom::io::testing
