// SPDX-License-Identifier: MIT
// Namespaces of moved nodes: implicit declarations made redundant by the new
// ancestors go, the needed ones stay or come back, no prefix or URI changes.
#include <gtest/gtest.h>

#include <string>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

// Keeps a missing URI apart from an empty one, so that a comparison before and after a move
// notices a change from one to the other.
std::string Uri(IXMLDOMNode* node) {
  BString uri;
  node->get_namespaceURI(&uri);
  return uri.IsAbsent() ? "<absent>" : U8(uri);
}

std::int32_t AttributeCount(IXMLDOMNode* node) {
  IXMLDOMNamedNodeMapPtr attributes;
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one.
  EXPECT_EQ(node->get_attributes(attributes.Receive()), com::S_OK);
  // No real count is negative, so a length that was not written stands out.
  std::int32_t length = -1;
  attributes->get_length(&length);
  return length;
}

struct MoveCase {
  // Doubles as the test suffix, hence the underscores in place of spaces.
  const char* name;
  const char* target;                                       // the document moved into
  IXMLDOMNodePtr (*build)(const IXMLDOMDocument2Ptr& doc);  // the detached node moved
  const char* xml;                                          // the target's root afterwards
};
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class MovedNamespaces : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MovedNamespaces, DropRedundantImplicitDeclarations) {
  IXMLDOMDocument2Ptr doc = Parse(GetParam().target);
  IXMLDOMNodePtr moved = GetParam().build(doc);
  // Read while the node is still detached, to be compared with what it reports under the new
  // parent.
  const std::string uri = Uri(moved.get());
  const std::int32_t attributes = AttributeCount(moved.get());
  Append(Root(doc).get(), moved.get());
  EXPECT_EQ(Xml(Root(doc).get()), GetParam().xml);
  EXPECT_EQ(Uri(moved.get()), uri);
  // Implicit declarations are not listed as attributes: p:c has the same count with its
  // declaration written and with it dropped.
  EXPECT_EQ(AttributeCount(moved.get()), attributes);
  // Taken out again it carries what it needs on its own.
  IXMLDOMNodePtr removed;
  // Outside the root the node loses the bindings it relied on. Parsing its markup alone proves
  // that the declarations it needs came back, since an unbound prefix would not load.
  ASSERT_EQ(Root(doc)->removeChild(moved.get(), removed.Receive()), com::S_OK);
  IXMLDOMDocument2Ptr reparsed = Parse(Xml(moved.get()));
  EXPECT_EQ(Uri(Root(reparsed).get()), uri) << Xml(moved.get());
}

// Shared by several cases. Detached, it carries an implicit declaration of p; the target decides
// whether that one stays.
IXMLDOMNodePtr PrefixedP(const IXMLDOMDocument2Ptr& doc) { return NsNode(doc, NODE_ELEMENT, "p:c", "urn:p"); }

// The first three cases vary the target's binding: the declaration goes only when both prefix and
// URI match. With p bound to another URI, or the URI bound to q, p:c still needs its own.
INSTANTIATE_TEST_SUITE_P(
    Cases, MovedNamespaces,
    ::testing::Values(
        MoveCase{"same_prefix_and_uri", "<r xmlns:p='urn:p'/>", PrefixedP, "<r xmlns:p=\"urn:p\"><p:c/></r>"},
        MoveCase{"same_prefix_other_uri", "<r xmlns:p='urn:other'/>", PrefixedP,
                 "<r xmlns:p=\"urn:other\"><p:c xmlns:p=\"urn:p\"/></r>"},
        MoveCase{"same_uri_other_prefix", "<r xmlns:q='urn:p'/>", PrefixedP,
                 "<r xmlns:q=\"urn:p\"><p:c xmlns:p=\"urn:p\"/></r>"},
        MoveCase{"bound_further_up", "<r xmlns:p='urn:p'><m/></r>",
                 [](const IXMLDOMDocument2Ptr& doc) {
                   // m is taken from the target itself and gets its p:c while r still binds p.
                   IXMLDOMNodePtr m = Select(doc.get(), "/r/m");
                   Append(m.get(), PrefixedP(doc).get());
                   IXMLDOMNodePtr removed;
                   // Now m is detached and p has no binding above it, so p:c needs a declaration
                   // again until the test puts m back under r.
                   Root(doc)->removeChild(m.get(), removed.Receive());
                   return m;
                 },
                 "<r xmlns:p=\"urn:p\"><m><p:c/></m></r>"},
        MoveCase{"default_namespace", "<r xmlns='urn:d'/>",
                 [](const IXMLDOMDocument2Ptr& doc) { return NsNode(doc, NODE_ELEMENT, "e", "urn:d"); },
                 "<r xmlns=\"urn:d\"><e/></r>"},
        MoveCase{"undeclaration_kept_under_a_default", "<r xmlns='urn:d'/>",
                 [](const IXMLDOMDocument2Ptr& doc) {
                   // d makes urn:d the default for what lies below it.
                   IXMLDOMNodePtr d = NsNode(doc, NODE_ELEMENT, "d", "urn:d");
                   // plain is in no namespace, so under d it needs xmlns="" to stay that way. In
                   // the target d's own declaration goes, but r supplies the same default and the
                   // undeclaration has to remain.
                   Append(d.get(), Element(doc, "plain").get());
                   return d;
                 },
                 "<r xmlns=\"urn:d\"><d><plain xmlns=\"\"/></d></r>"},
        MoveCase{"undeclaration_dropped_without_a_default", "<r/>",
                 [](const IXMLDOMDocument2Ptr& doc) {
                   IXMLDOMNodePtr d = NsNode(doc, NODE_ELEMENT, "d", "urn:d");
                   IXMLDOMElementPtr plain = Element(doc, "plain");
                   // Under d the element plain needs an undeclaration, the same as in the case
                   // above.
                   Append(d.get(), plain.get());
                   Append(plain.get(), Element(doc, "inner").get());
                   Append(Root(doc).get(), d.get());
                   IXMLDOMNodePtr wrapper = Element(doc, "w");
                   // The wrapper has no default namespace, so the undeclaration plain picked up
                   // under d is no longer needed.
                   Append(wrapper.get(), plain.get());
                   IXMLDOMNodePtr removed;
                   // d was only a means to create the undeclaration; taking it out leaves the root
                   // empty for the wrapper that the test appends.
                   Root(doc)->removeChild(d.get(), removed.Receive());
                   return wrapper;
                 },
                 "<r><w><plain><inner/></plain></w></r>"},
        MoveCase{"deep_subtree", "<r xmlns:p='urn:p' xmlns='urn:d'/>",
                 [](const IXMLDOMDocument2Ptr& doc) {
                   // Three levels that alternate between prefix and default namespace. The root
                   // binds both, so one insertion has to clear the whole subtree and not just its
                   // top.
                   IXMLDOMNodePtr a = NsNode(doc, NODE_ELEMENT, "p:a", "urn:p");
                   IXMLDOMNodePtr b = NsNode(doc, NODE_ELEMENT, "b", "urn:d");
                   Append(a.get(), b.get());
                   Append(b.get(), PrefixedP(doc).get());
                   return a;
                 },
                 "<r xmlns:p=\"urn:p\" xmlns=\"urn:d\"><p:a><b><p:c/></b></p:a></r>"},
        MoveCase{"attribute_namespace", "<r xmlns:p='urn:p'/>",
                 [](const IXMLDOMDocument2Ptr& doc) {
                   // The element is in no namespace; the need for p comes from its attribute
                   // alone.
                   IXMLDOMElementPtr e = Element(doc, "e");
                   IXMLDOMNodePtr attribute = NsNode(doc, NODE_ATTRIBUTE, "p:at", "urn:p");
                   attribute->put_text(B("v"));
                   IXMLDOMNamedNodeMapPtr attributes;
                   e->get_attributes(attributes.Receive());
                   IXMLDOMNodePtr added;
                   // A namespaced attribute node is attached through the map, and the element has
                   // to declare p for it while detached.
                   attributes->setNamedItem(attribute.get(), added.Receive());
                   return IXMLDOMNodePtr(e.get());
                 },
                 "<r xmlns:p=\"urn:p\"><e p:at=\"v\"/></r>"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names and namespaces a namespace-aware parser would refuse are refused when
// the node or declaration is made, so that what is built always loads again.
struct RuleCase {
  const char* name;
  DOMNodeType type;
  const char* qname;
  // Empty means no namespace.
  const char* uri;
  // False expects a failure code with a description; true expects that the result can be saved and
  // loaded again.
  bool accepted;
};
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class NamespaceRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(NamespaceRules, RefuseWhatWouldNotLoadAgain) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMNodePtr node;
  const HRESULT hr = doc->createNode(Variant(static_cast<std::int16_t>(GetParam().type)), B(GetParam().qname),
                                     B(GetParam().uri), node.Receive());
  if (!GetParam().accepted) {
    // Which failure code is returned is left open here; the description is required.
    EXPECT_TRUE(com::FAILED(hr));
    EXPECT_FALSE(LastErrorDescription().empty());
    return;
  }
  ASSERT_EQ(hr, com::S_OK) << LastErrorDescription();
  IXMLDOMElementPtr root = Root(doc);
  // An attribute is no child node, so it enters the tree through the root's attribute map instead
  // of Append.
  if (GetParam().type == NODE_ATTRIBUTE) {
    IXMLDOMNamedNodeMapPtr attributes;
    root->get_attributes(attributes.Receive());
    IXMLDOMNodePtr added;
    ASSERT_EQ(attributes->setNamedItem(node.get(), added.Receive()), com::S_OK);
  } else {
    Append(root.get(), node.get());
  }
  IXMLDOMDocument2Ptr reparsed = NewDocument();
  bool ok = false;
  // The real proof for accepted names: the serialised document has to parse. On failure the
  // message shows the markup.
  EXPECT_EQ(reparsed->loadXML(B(Xml(doc.get())), &ok), com::S_OK) << Xml(doc.get());
}

// The prefix xml and its namespace go together and with nothing else, and the xmlns prefix and
// namespace are closed to elements. A relative URI passes while spaces and "<" do not. Processing
// instruction targets and entity names may hold no colon in namespace-aware XML.
INSTANTIATE_TEST_SUITE_P(
    Cases, NamespaceRules,
    ::testing::Values(
        RuleCase{"element_xmlns_prefix", NODE_ELEMENT, "xmlns:e", "urn:a", false},
        RuleCase{"element_xmlns_prefix_no_uri", NODE_ELEMENT, "xmlns:e", "", false},
        RuleCase{"element_in_xmlns_namespace", NODE_ELEMENT, "p:e", "http://www.w3.org/2000/xmlns/", false},
        RuleCase{"element_xml_prefix", NODE_ELEMENT, "xml:e", "http://www.w3.org/XML/1998/namespace", true},
        RuleCase{"element_xml_prefix_other_uri", NODE_ELEMENT, "xml:e", "urn:a", false},
        RuleCase{"element_xml_namespace_other_prefix", NODE_ELEMENT, "p:e",
                 "http://www.w3.org/XML/1998/namespace", false},
        RuleCase{"element_not_a_uri", NODE_ELEMENT, "p:e", " not a uri ", false},
        RuleCase{"element_default_not_a_uri", NODE_ELEMENT, "e", "a<b", false},
        RuleCase{"element_relative_uri", NODE_ELEMENT, "p:e", "relative/path", true},
        RuleCase{"attribute_xmlns_in_a_namespace", NODE_ATTRIBUTE, "xmlns:p", "urn:a", false},
        RuleCase{"attribute_xml_prefix", NODE_ATTRIBUTE, "xml:lang", "http://www.w3.org/XML/1998/namespace",
                 true},
        RuleCase{"attribute_not_a_uri", NODE_ATTRIBUTE, "p:a", "x y", false},
        RuleCase{"pi_target_with_colon", NODE_PROCESSING_INSTRUCTION, "q:a", "", false},
        RuleCase{"entity_name_with_colon", NODE_ENTITY_REFERENCE, "q:a", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DeclarationRules, DeclarationsMustBeUriReferences) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMElementPtr root = Root(doc);
  // An attribute named xmlns or xmlns:something is a declaration, so its value is checked as a
  // URI; for other attributes spaces and quotes would be ordinary text.
  EXPECT_EQ(root->setAttribute(B("xmlns:p"), B(" spaced  text ")), com::E_INVALIDARG);
  EXPECT_EQ(root->setAttribute(B("xmlns"), B("a\"b")), com::E_INVALIDARG);
  // Refused even with the matching URI, so the xml prefix cannot be declared by hand at all.
  EXPECT_EQ(root->setAttribute(B("xmlns:xml"), B("http://www.w3.org/XML/1998/namespace")), com::E_INVALIDARG);
  // The other direction: a different prefix may not be bound to the xml namespace.
  EXPECT_EQ(root->setAttribute(B("xmlns:p"), B("http://www.w3.org/XML/1998/namespace")), com::E_INVALIDARG);
  IXMLDOMAttributePtr declaration;
  // The name alone is accepted; the check comes when the detached attribute is given its value.
  ASSERT_EQ(doc->createAttribute(B("xmlns:q"), declaration.Receive()), com::S_OK);
  EXPECT_EQ(declaration->put_value(B("<bad>")), com::E_INVALIDARG);
  ASSERT_EQ(root->setAttribute(B("xmlns:p"), B("urn:ok")), com::S_OK);
  // Only the last call shows, so the refused ones stored nothing on the root.
  EXPECT_EQ(Xml(root.get()), "<r xmlns:p=\"urn:ok\"/>");
}

TEST(MovedDeclarations, ExplicitDeclarationsStayEvenWhenRedundant) {
  IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p'/>");
  IXMLDOMElementPtr e = Element(doc, "e");
  // Set by the caller as an attribute, unlike the implicit declaration that comes with a node made
  // by createNode, and so not removed although r already binds p to the same URI.
  ASSERT_EQ(e->setAttribute(B("xmlns:p"), B("urn:p")), com::S_OK);
  Append(Root(doc).get(), e.get());
  EXPECT_EQ(Xml(Root(doc).get()), "<r xmlns:p=\"urn:p\"><e xmlns:p=\"urn:p\"/></r>");
  // An explicit declaration counts as an attribute, which an implicit one does not.
  EXPECT_EQ(AttributeCount(e.get()), 1);
}

TEST(MovedDeclarations, AMovedNodeKeepsItsPrefixUnderAnotherPrefixForTheUri) {
  IXMLDOMDocument2Ptr doc = Parse("<r xmlns:q='urn:p'/>");
  IXMLDOMNodePtr c = NsNode(doc, NODE_ELEMENT, "p:c", "urn:p");
  // r reaches the URI through q. The node is neither renamed to q:c nor stripped of its prefix; it
  // keeps p and brings the declaration along.
  Append(Root(doc).get(), c.get());
  EXPECT_EQ(NodeName(c.get()), "p:c");
  BString prefix;
  ASSERT_EQ(c->get_prefix(&prefix), com::S_OK);
  EXPECT_EQ(U8(prefix), "p");
}

}  // namespace
}  // namespace xmldom::testing
