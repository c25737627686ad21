// SPDX-License-Identifier: MIT
// Root finalization: scratch roots become documents of their own, every root
// gets its schema-location attribute.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using xmldom::IXMLDOMDocument2Ptr;
using xmldom::IXMLDOMNodePtr;

// Held as a std::string so that the tests can join it to literals with + when they build XML text.
const std::string kXsi(kXsiNamespace);

// GoogleTest creates a new fixture object for each test, so the settings of m_doc and its
// hookCalls counter do not carry over from one test to the next.
class DocFinalizationTest : public ::testing::Test {
 protected:
  TestDoc m_doc;
  TestNode m_root;  // a scratch root
};

// The DOM exposes the XML declaration as a processing instruction in front of the document
// element. The type check is an EXPECT, so on a mismatch the test goes on with whatever node came
// first.
IXMLDOMNodePtr DeclarationOf(const IXMLDOMDocument2Ptr& document) {
  IXMLDOMNodePtr first = FirstChild(document);
  EXPECT_EQ(NodeTypeString(first), "processinginstruction");
  return first;
}

TEST_F(DocFinalizationTest, EmptyEncodingGivesAUtf8DeclarationFollowedByTheRoot) {
  m_doc.SetRootElementName("", "root");
  m_doc.FinalizeRoot(m_root);

  // m_spOwnerDoc has to be read after FinalizeRoot, because the call moves m_root from the scratch
  // document to the new one.
  const IXMLDOMNodePtr declaration = DeclarationOf(m_root.m_spOwnerDoc);
  EXPECT_EQ(NodeName(declaration), "xml");
  EXPECT_EQ(NodeText(declaration), "version='1.0' encoding='UTF-8'");
  // Exactly two children: the declaration at index 0 and the root at index 1. A document element
  // placed first would make the declaration invalid XML.
  EXPECT_EQ(ChildNodeCount(m_root.m_spOwnerDoc), 2);
  EXPECT_TRUE(SameNode(ChildAt(m_root.m_spOwnerDoc, 1), m_root.GetDOMNode()));
  EXPECT_TRUE(SameNode(DocumentElement(m_root.m_spOwnerDoc), m_root.GetDOMNode()));
  EXPECT_EQ(NodeName(m_root.GetDOMNode()), "root");
}

class DocDeclarationEncodingTest : public ::testing::TestWithParam<const char*> {};

// The made-up name in the list goes through like the real ones, so a caller who sets a wrong
// encoding gets no error from FinalizeRoot.
TEST_P(DocDeclarationEncodingTest, EncodingIsPlacedBetweenTheQuotesUnchecked) {
  TestDoc doc;
  TestNode root;
  doc.SetRootElementName("", "root");
  doc.SetEncoding(GetParam());
  doc.FinalizeRoot(root);
  EXPECT_EQ(NodeText(DeclarationOf(root.m_spOwnerDoc)),
            std::string("version='1.0' encoding='") + GetParam() + "'");
}

INSTANTIATE_TEST_SUITE_P(Encodings, DocDeclarationEncodingTest,
                         ::testing::Values("ISO-8859-1", "utf-16", "not-an-encoding"));

// namespaceURI and schemaLocation are the two settings that decide the attribute: both set give
// xsi:schemaLocation with the pair of namespace and file, a file alone gives
// xsi:noNamespaceSchemaLocation, and no file gives just the xmlns:xsi declaration.
struct XsiCase {
  const char* name;
  const char* namespaceURI;
  const char* schemaLocation;
  Attributes expected;  // after the copied attributes a="1"
};
void PrintTo(const XsiCase& c, std::ostream* os) { *os << c.name; }

class DocXsiAttributesTest : public ::testing::TestWithParam<XsiCase> {};

TEST_P(DocXsiAttributesTest, RootCarriesXmlnsXsiAndTheLocationAttributeOfItsSettings) {
  TestDoc doc;
  TestNode root;
  // Set on the scratch element before finalization, so the comparison also shows that copied
  // attributes precede the added one.
  root.InternalAppend(CNode::Attribute, "", "a", "1");
  doc.SetRootElementName(GetParam().namespaceURI, "root");
  doc.SetSchemaLocation(GetParam().schemaLocation);
  doc.FinalizeRoot(root);

  const IXMLDOMNodePtr element = root.GetDOMNode();
  Attributes expected{{"a", "1"}};
  // For the row with both settings the full list becomes a, xsi:schemaLocation, xmlns:xsi. The
  // comparison is over the whole list, so a surplus attribute or another order fails as well.
  expected.insert(expected.end(), GetParam().expected.begin(), GetParam().expected.end());
  EXPECT_EQ(AttributesOf(element), expected);
  EXPECT_EQ(NamespaceOf(element), GetParam().namespaceURI);
  for (const auto& [name, value] : GetParam().expected) {
    // The name alone does not show that an attribute is bound to the namespace. substr(4) drops
    // the four characters of xsi: and leaves, for example, schemaLocation for a lookup by
    // namespace and local name. The xmlns:xsi entry starts differently and is skipped.
    if (name.starts_with("xsi:")) {
      EXPECT_TRUE(AttributeNS(element, name.substr(4), kXsi)) << name;
    }
  }
}

// Ordinary attributes come first in an attribute map, declarations after them.
INSTANTIATE_TEST_SUITE_P(
    Settings, DocXsiAttributesTest,
    ::testing::Values(XsiCase{"NamespaceAndLocation",
                              "urn:ns",
                              "ns.xsd",
                              {{"xsi:schemaLocation", "urn:ns ns.xsd"}, {"xmlns:xsi", kXsi}}},
                      XsiCase{"LocationOnly",
                              "",
                              "plain.xsd",
                              {{"xsi:noNamespaceSchemaLocation", "plain.xsd"}, {"xmlns:xsi", kXsi}}},
                      XsiCase{"NamespaceOnly", "urn:ns", "", {{"xmlns:xsi", kXsi}}},
                      XsiCase{"Neither", "", "", {{"xmlns:xsi", kXsi}}}),
    [](const ::testing::TestParamInfo<XsiCase>& info) { return info.param.name; });

// Attributes and child nodes are added in mixed kinds, as element, text, comment and element, so
// that a copy that handled one kind after another would change the sequence and fail.
TEST_F(DocFinalizationTest, ScratchContentIsCopiedInOrderBeforeTheAddedAttributes) {
  m_root.InternalAppend(CNode::Attribute, "", "first", "1");
  m_root.InternalAppend(CNode::Attribute, "", "second", "2");
  m_root.InternalAppend(CNode::Element, "", "x", "x-text");
  m_root.InternalAppend(CNode::Text, "", "#text", "between");
  m_root.InternalAppend(CNode::Comment, "", "#comment", "note");
  m_root.InternalAppend(CNode::Element, "", "y", "y-text");
  m_doc.SetRootElementName("", "root");
  m_doc.SetSchemaLocation("root.xsd");

  m_doc.FinalizeRoot(m_root);

  const IXMLDOMNodePtr element = m_root.GetDOMNode();
  EXPECT_EQ(AttributesOf(element), (Attributes{{"first", "1"},
                                               {"second", "2"},
                                               {"xsi:noNamespaceSchemaLocation", "root.xsd"},
                                               {"xmlns:xsi", kXsi}}));
  // Name and text are joined into one string per child, so a single comparison covers the number
  // of children, their order and their content.
  std::vector<std::string> children;
  for (IXMLDOMNodePtr child = FirstChild(element); child; child = NextSibling(child)) {
    children.push_back(NodeName(child) + "=" + NodeText(child));
  }
  EXPECT_EQ(children, (std::vector<std::string>{"x=x-text", "#text=between", "#comment=note", "y=y-text"}));
}

// The namespace, location and encoding are all set, which shows that none of them stands in for
// the missing element name.
TEST_F(DocFinalizationTest, MissingRootElementNameRaisesAndChangesNothing) {
  m_doc.SetRootElementName("urn:ns", "");
  m_doc.SetSchemaLocation("ns.xsd");
  m_doc.SetEncoding("UTF-8");
  // Both pointers are taken before the call, as a successful finalization would rebind m_root and
  // leave nothing to compare with.
  const IXMLDOMNodePtr scratchElement = m_root.GetDOMNode();
  const IXMLDOMDocument2Ptr scratchDocument = m_root.m_spOwnerDoc;

  EXPECT_EQ(XmlErrorOf([&] { m_doc.FinalizeRoot(m_root); }), "Call SetRootElementName first");
  EXPECT_TRUE(SameNode(m_root.GetDOMNode(), scratchElement));
  // Compares the identity of the COM objects: the node must still belong to the very same
  // document, not to one with equal content.
  EXPECT_TRUE(com::SameObject(m_root.m_spOwnerDoc.get(), scratchDocument.get()));
  EXPECT_TRUE(AttributesOf(scratchElement).empty());
  EXPECT_EQ(m_doc.hookCalls, 0);
}

// The same error without any setter called: a document object fresh from its constructor has no
// root element name.
TEST_F(DocFinalizationTest, DefaultDocumentCannotFinalizeAScratchRoot) {
  EXPECT_EQ(XmlErrorOf([&] { m_doc.FinalizeRoot(m_root); }), "Call SetRootElementName first");
}

TEST_F(DocFinalizationTest, HookRunsOnceAndLastWithTheNewRoot) {
  m_doc.SetRootElementName("urn:ns", "root");
  m_doc.SetSchemaLocation("ns.xsd");
  IXMLDOMNodePtr seenRoot;
  Attributes seenAttributes;
  // The hook records what it sees instead of leaving that to checks after the call, when
  // attributes added later could no longer be told from those present while it ran.
  m_doc.onHook = [&](CNode& hookRoot) {
    seenRoot = hookRoot.GetDOMNode();
    seenAttributes = AttributesOf(seenRoot);
    // m_root already belongs to the new document at this point, so a hook may rely on the owner
    // document and on the root being its document element.
    EXPECT_TRUE(SameNode(DocumentElement(m_root.m_spOwnerDoc), seenRoot));
  };

  m_doc.FinalizeRoot(m_root);
  // By now m_root is the element of a real document. The second call builds nothing, and the hook,
  // which goes with building, does not run again.
  m_doc.FinalizeRoot(m_root);

  EXPECT_EQ(m_doc.hookCalls, 1);
  EXPECT_TRUE(SameNode(seenRoot, m_root.GetDOMNode()));
  EXPECT_EQ(seenAttributes, (Attributes{{"xsi:schemaLocation", "urn:ns ns.xsd"}, {"xmlns:xsi", kXsi}}));
}

TEST_F(DocFinalizationTest, FinalizingTwiceBuildsOneDocument) {
  m_doc.SetRootElementName("", "root");
  m_doc.FinalizeRoot(m_root);
  // Holding the first document and element allows an identity check after the second call; a
  // rebuilt document with the same content would otherwise look equal.
  const IXMLDOMDocument2Ptr first = m_root.m_spOwnerDoc;
  const IXMLDOMNodePtr element = m_root.GetDOMNode();

  // Root name and encoding take effect when a document is built. Changed afterwards, they leave
  // the finished document as it was: the element is still root and the declaration still says
  // UTF-8.
  m_doc.SetRootElementName("", "renamed");
  m_doc.SetEncoding("ISO-8859-1");
  m_doc.FinalizeRoot(m_root);

  EXPECT_TRUE(com::SameObject(m_root.m_spOwnerDoc.get(), first.get()));
  EXPECT_TRUE(SameNode(m_root.GetDOMNode(), element));
  EXPECT_EQ(NodeName(element), "root");
  EXPECT_EQ(NodeText(DeclarationOf(first)), "version='1.0' encoding='UTF-8'");
}

// Unlike the name and encoding, the location is also applied to roots that are already in a
// document, but a present attribute wins over the new setting: first.xsd stays.
TEST_F(DocFinalizationTest, LaterLocationSettingsDoNotChangeAnExistingLocationAttribute) {
  m_doc.SetRootElementName("", "root");
  m_doc.SetSchemaLocation("first.xsd");
  m_doc.FinalizeRoot(m_root);
  m_doc.SetSchemaLocation("second.xsd");
  m_doc.FinalizeRoot(m_root);
  EXPECT_EQ(AttributesOf(m_root.GetDOMNode()),
            (Attributes{{"xsi:noNamespaceSchemaLocation", "first.xsd"}, {"xmlns:xsi", kXsi}}));
}

// The exception is not swallowed, and nothing is rolled back: m_root stays bound to the complete
// new document, with the xmlns:xsi declaration in place. A caller who catches it holds a usable
// root.
TEST_F(DocFinalizationTest, HookExceptionPassesAfterTheDocumentIsBuilt) {
  m_doc.SetRootElementName("", "root");
  m_doc.onHook = [](CNode&) { throw std::runtime_error("from the hook"); };
  EXPECT_THROW(m_doc.FinalizeRoot(m_root), std::runtime_error);
  EXPECT_TRUE(SameNode(DocumentElement(m_root.m_spOwnerDoc), m_root.GetDOMNode()));
  EXPECT_EQ(AttributesOf(m_root.GetDOMNode()), (Attributes{{"xmlns:xsi", kXsi}}));
}

TEST_F(DocFinalizationTest, ScratchElementStaysInTheFragmentWithItsContent) {
  m_root.InternalAppend(CNode::Element, "", "kept", "content");
  // Taken before finalization, because m_root refers to the new element afterwards and the scratch
  // element could no longer be reached through it.
  const IXMLDOMNodePtr scratchElement = m_root.GetDOMNode();
  const IXMLDOMNodePtr fragment = Parent(scratchElement);
  const int fragmentChildren = ChildNodeCount(fragment);
  m_doc.SetRootElementName("", "root");

  m_doc.FinalizeRoot(m_root);

  // The count is compared with the one from before the call. It would drop if the element were
  // moved into the new document instead of being copied.
  EXPECT_EQ(ChildNodeCount(fragment), fragmentChildren);
  EXPECT_TRUE(SameNode(Parent(scratchElement), fragment));
  // The scratch element is named tmp; the name root goes to the new element alone.
  EXPECT_EQ(NodeXml(scratchElement), "<tmp><kept>content</kept></tmp>");
  EXPECT_TRUE(ScratchProbe::Fragment());
}

TEST_F(DocFinalizationTest, DetachedElementGetsADocumentOfItsOwn) {
  xmldom::IXMLDOMElementPtr detached;
  // createElement gives an element without a parent, so it is neither in the scratch fragment nor
  // under a document. ASSERT ends the test here on failure, before the empty pointer is used.
  ASSERT_EQ(m_root.m_spOwnerDoc->createElement(com::BString(u"loose"), detached.Receive()), com::S_OK);
  TestNode node(m_root, IXMLDOMNodePtr(detached));
  m_doc.SetRootElementName("", "root");

  m_doc.FinalizeRoot(node);

  // The node is rebound to a new document element and the hook runs, the same path as for a
  // scratch root. The loose element is copied too, which is why it still has no parent below.
  EXPECT_TRUE(SameNode(DocumentElement(node.m_spOwnerDoc), node.GetDOMNode()));
  EXPECT_EQ(m_doc.hookCalls, 1);
  EXPECT_FALSE(Parent(IXMLDOMNodePtr(detached)));
}

TEST_F(DocFinalizationTest, NodeWithoutDomNodeRaisesPointerError) {
  IXMLDOMDocument2Ptr empty = NewDomDocument();
  // An empty document has no document element, so the node has nothing to refer to.
  TestNode node(empty);
  // With the name set, the missing-name error is ruled out, and the E_POINTER below can be put
  // down to the missing node.
  m_doc.SetRootElementName("", "root");
  EXPECT_EQ(ComErrorOf([&] { m_doc.FinalizeRoot(node); }), com::E_POINTER);
  EXPECT_EQ(m_doc.hookCalls, 0);
}

class DocLoadedRootTest : public ::testing::Test {
 protected:
  TestDoc m_doc;
  // Members are initialized in the order of their declaration: m_document is loaded through m_doc,
  // and m_root is bound to m_document. Reordering them would use objects before their
  // construction.
  IXMLDOMDocument2Ptr m_document = m_doc.LoadFromString("<root><child/></root>");
  TestNode m_root{m_document};
};

// A loaded root already has a document, so no name is demanded, no hook runs and no declaration is
// put in front: the document still has one child. Without a location not even xmlns:xsi is added.
TEST_F(DocLoadedRootTest, RootInADocumentNeedsNoRootElementName) {
  m_doc.FinalizeRoot(m_root);
  EXPECT_EQ(m_doc.hookCalls, 0);
  EXPECT_TRUE(AttributesOf(m_root.GetDOMNode()).empty());
  EXPECT_EQ(ChildNodeCount(m_document), 1);
}

// The location goes on the node that is passed in, whatever its depth. Here the child gets it and
// the document element stays without attributes. The attribute map shows no xmlns:xsi, since the
// binding is not stored as an attribute.
TEST_F(DocLoadedRootTest, NodeUnderAnElementGetsTheLocationItselfNotTheDocumentElement) {
  TestNode child(m_root, FirstChild(m_root.GetDOMNode()));
  m_doc.SetSchemaLocation("child.xsd");
  m_doc.FinalizeRoot(child);
  EXPECT_TRUE(AttributesOf(m_root.GetDOMNode()).empty());
  EXPECT_EQ(AttributesOf(child.GetDOMNode()), (Attributes{{"xsi:noNamespaceSchemaLocation", "child.xsd"}}));
}

// A text node inside a document passes finalization as long as there is no location to write. Once
// one is set, an element is needed to carry the attribute, and the text node cannot supply it.
TEST_F(DocLoadedRootTest, LocationOnANonElementRaisesPointerErrorAndWithoutLocationNothing) {
  IXMLDOMDocument2Ptr textDocument = m_doc.LoadFromString("<root>text</root>");
  TestNode textRoot(textDocument);
  TestNode text(textRoot, FirstChild(textRoot.GetDOMNode()));
  m_doc.FinalizeRoot(text);
  m_doc.SetSchemaLocation("root.xsd");
  EXPECT_EQ(ComErrorOf([&] { m_doc.FinalizeRoot(text); }), com::E_POINTER);
}

// The DOM service refuses unbound prefixes, and an attribute named
// "xsi:..." without namespace would not load again: the attribute must be
// in the instance namespace, declared on output.
struct UnboundXsiCase {
  const char* name;
  const char* namespaceURI;
  const char* localName;
  const char* expectedValue;
};
void PrintTo(const UnboundXsiCase& c, std::ostream* os) { *os << c.name; }

class DocUnboundXsiTest : public ::testing::TestWithParam<UnboundXsiCase> {};

TEST_P(DocUnboundXsiTest, LocationOnALoadedRootIsNamespacedAndSurvivesSaveAndLoad) {
  TestDoc doc;
  TempDir dir;
  IXMLDOMDocument2Ptr document = doc.LoadFromString("<root><child/></root>");
  TestNode root(document);
  // The root exists already, so the name is not used to create anything. What counts is the
  // namespace: it selects schemaLocation or noNamespaceSchemaLocation although the loaded element
  // itself is in no namespace.
  doc.SetRootElementName(GetParam().namespaceURI, "root");
  doc.SetSchemaLocation("root.xsd");

  doc.InternalSetSchemaLocation(root);

  const std::string qualified = std::string("xsi:") + GetParam().localName;
  // Exactly one attribute is expected. The map holds no xmlns:xsi next to it; the declaration
  // appears when the document is written out.
  EXPECT_EQ(AttributesOf(root.GetDOMNode()), (Attributes{{qualified, GetParam().expectedValue}}));
  EXPECT_TRUE(AttributeNS(root.GetDOMNode(), GetParam().localName, kXsi));

  // Saving and loading again proves the declaration is really written: without it the file would
  // have an unbound prefix. The lookup after loading goes by namespace, so it does not depend on
  // the prefix.
  const std::string path = dir.Path("relocated.xml");
  doc.Save(path, root);
  IXMLDOMDocument2Ptr reloaded = doc.Load(path);
  const IXMLDOMNodePtr attribute = AttributeNS(DocumentElement(reloaded), GetParam().localName, kXsi);
  ASSERT_TRUE(attribute);
  EXPECT_EQ(NodeText(attribute), GetParam().expectedValue);
  EXPECT_EQ(ChildNodeCount(DocumentElement(reloaded)), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DocUnboundXsiTest,
    ::testing::Values(UnboundXsiCase{"NoNamespace", "", "noNamespaceSchemaLocation", "root.xsd"},
                      UnboundXsiCase{"Namespace", "urn:ns", "schemaLocation", "urn:ns root.xsd"}),
    [](const ::testing::TestParamInfo<UnboundXsiCase>& info) { return info.param.name; });

// The whole text of root is compared, so a second xmlns:xsi declaration on child would fail. The
// binding on the ancestor is enough.
TEST(DocSchemaLocationTest, BoundXsiPrefixOfAnAncestorIsUsed) {
  TestDoc doc;
  IXMLDOMDocument2Ptr document =
      doc.LoadFromString("<root xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance'><child/></root>");
  TestNode root(document);
  TestNode child(root, FirstChild(root.GetDOMNode()));
  doc.SetSchemaLocation("child.xsd");
  doc.InternalSetSchemaLocation(child);
  EXPECT_EQ(NodeXml(root.GetDOMNode()),
            "<root xmlns:xsi=\"" + kXsi + "\"><child xsi:noNamespaceSchemaLocation=\"child.xsd\"/></root>");
}

TEST(DocSchemaLocationTest, ImplicitBindingOfAnAncestorServesALaterLocation) {
  TestDoc doc;
  TempDir dir;
  IXMLDOMDocument2Ptr document = doc.LoadFromString("<root><child/></root>");
  TestNode root(document);
  TestNode child(root, FirstChild(root.GetDOMNode()));
  // The document object holds one location at a time, and it is read when
  // InternalSetSchemaLocation runs. Setting it again between the calls gives root and child values
  // of their own.
  doc.SetSchemaLocation("root.xsd");
  doc.InternalSetSchemaLocation(root);
  doc.SetSchemaLocation("child.xsd");
  doc.InternalSetSchemaLocation(child);

  const std::string path = dir.Path("both.xml");
  doc.Save(path, root);
  // The variable is reused for the reloaded document, which releases its reference to the old one.
  // The checks therefore read what was written to the file, not the tree in memory.
  TestNode reloaded(document = doc.Load(path));
  const IXMLDOMNodePtr reloadedChild = FirstChild(reloaded.GetDOMNode());
  EXPECT_EQ(NodeText(AttributeNS(reloaded.GetDOMNode(), "noNamespaceSchemaLocation", kXsi)), "root.xsd");
  EXPECT_EQ(NodeText(AttributeNS(reloadedChild, "noNamespaceSchemaLocation", kXsi)), "child.xsd");
}

TEST(DocSchemaLocationTest, PresentAttributeIsLeftAloneWhateverItsValueOrPrefix) {
  TestDoc doc;
  // The prefix is i, not xsi. The attribute must be recognised by its namespace and local name; a
  // search for the text xsi: would miss it and add a second one.
  const std::string xml = "<root xmlns:i='" + kXsi + "' i:noNamespaceSchemaLocation='old.xsd'/>";
  IXMLDOMDocument2Ptr document = doc.LoadFromString(xml);
  TestNode root(document);
  const std::string before = NodeXml(root.GetDOMNode());
  doc.SetSchemaLocation("new.xsd");
  doc.InternalSetSchemaLocation(root);
  EXPECT_EQ(NodeXml(root.GetDOMNode()), before);

  IXMLDOMDocument2Ptr plain =
      doc.LoadFromString("<root xmlns:xsi='" + kXsi + "' xsi:noNamespaceSchemaLocation='old.xsd'/>");
  TestNode plainRoot(plain);
  // new.xsd is still set from the first half, so there is a value that could have replaced
  // old.xsd.
  doc.InternalSetSchemaLocation(plainRoot);
  EXPECT_EQ(AttributesOf(plainRoot.GetDOMNode()),
            (Attributes{{"xsi:noNamespaceSchemaLocation", "old.xsd"}, {"xmlns:xsi", kXsi}}));
}

}  // namespace
}  // namespace ostrel::testing
