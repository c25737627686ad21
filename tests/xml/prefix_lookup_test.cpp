// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// Checks how a node finds the prefix bound to a namespace URI, how that prefix changes a qualified
// name, and how a new declaration is written. The expected results show the order of the search:
// the mapping set by MapPrefix comes first, then the attributes of the node and of its ancestors.
// That mapping is static state shared by the whole process, so the fixture empties it around each
// test. The parameterized suites run tables of small documents, while the single tests cover the
// mapping, scratch nodes and DeclareNamespace.
constexpr const char* kU = "urn:u";

class PrefixTest : public ::testing::Test {
 protected:
  // The node at `query` (an XPath from the document element) of a new document.
  xmldom::IXMLDOMNodePtr NodeIn(const char* xml, const char* query) {
    // Stored in the fixture so that the document outlives the call; a test can go on using
    // m_document after asking for a node.
    m_document = ParseDocument(xml);
    xmldom::IXMLDOMNodePtr node;
    // Any success code passes here, so whether the query matched is checked on the pointer in the
    // next step.
    EXPECT_GE(m_document->selectSingleNode(com::BString(U16(query)), node.Receive()), 0);
    EXPECT_TRUE(node) << query;
    return node;
  }

  // Empties the mapping when the fixture is built and again when it is destroyed. Without it a
  // prefix mapped by one test would win over the tree in the next one.
  MappingReset m_mapping;
  xmldom::IXMLDOMDocument2Ptr m_document;
};

struct LookupCase {
  // Becomes the last part of the test's name, so it must be unique in its table and hold only
  // letters, digits and underscores.
  const char* label;
  const char* xml;
  const char* query;
  // Empty both when nothing matched and when the match gives no prefix.
  const char* expected;
};
// GoogleTest finds this overload by argument type and prints the label on failure instead of the
// bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.label; }

class PrefixLookupTest : public PrefixTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(PrefixLookupTest, FindsThePrefixOfTheFirstAttributeHoldingTheURI) {
  const LookupCase& c = GetParam();
  // The URI sought is the same in each case; only the tree and the starting node vary.
  EXPECT_EQ(TestNode::LookupPrefix(NodeIn(c.xml, c.query), kU), c.expected);
}

// The search ends at the first attribute whose value equals the URI, whether or not it is a
// declaration, and only an xmlns:name attribute gives a prefix. For /r/p/c, c has no attributes
// and ref on p holds the URI, so the result is empty although r declares a. Text and attribute
// nodes give nothing, even under an element that declares the prefix.
INSTANTIATE_TEST_SUITE_P(
    Tree, PrefixLookupTest,
    ::testing::Values(
        LookupCase{"DeclaringElement", "<r xmlns:a='urn:u'/>", "/r", "a"},
        LookupCase{"ChildWithoutDeclarations", "<r xmlns:a='urn:u'><c/></r>", "/r/c", "a"},
        LookupCase{"NearestDeclarationWins", "<r xmlns:a='urn:u'><c xmlns:b='urn:u'/></r>", "/r/c", "b"},
        LookupCase{"DefaultDeclarationEndsTheSearchEmpty", "<r xmlns:a='urn:u'><c xmlns='urn:u'/></r>",
                   "/r/*", ""},
        LookupCase{"OrdinaryAttributeWithTheURIEndsTheSearchEmpty", "<r code='urn:u' xmlns:a='urn:u'/>", "/r",
                   ""},
        LookupCase{"OrdinaryAttributeOnTheParentEndsTheSearchEmpty",
                   "<r xmlns:a='urn:u'><p ref='urn:u'><c/></p></r>", "/r/p/c", ""},
        LookupCase{"OtherURIsDoNotMatch", "<r xmlns:a='urn:other' v='urn:u:x'><c/></r>", "/r/c", ""},
        LookupCase{"ClimbsToTheDocumentWithoutMatch", "<r><c><d/></c></r>", "/r/c/d", ""},
        LookupCase{"TextNodeStopsTheSearch", "<r xmlns:a='urn:u'>text</r>", "/r/text()", ""},
        LookupCase{"AttributeHasNoParentToClimbTo", "<r xmlns:a='urn:u' code='1'/>", "/r/@code", ""},
        LookupCase{"CaseMatters", "<r xmlns:a='URN:U'/>", "/r", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PrefixTest, EmptyNodeOrEmptyURIGiveTheEmptyPrefix) {
  // With this mapping in place, the empty result for a null node shows that the mapping does not
  // answer for it.
  CNode::MapPrefix("t", kU);
  EXPECT_EQ(TestNode::LookupPrefix(nullptr, kU), "");
  EXPECT_EQ(TestNode::LookupPrefix(NodeIn("<r a=''/>", "/r"), ""), "");
  // Even a prefix mapped to the empty URI must not be returned for it.
  CNode::MapPrefix("t", "");
  EXPECT_EQ(TestNode::LookupPrefix(NodeIn("<r xmlns:a='urn:u'/>", "/r"), ""), "");
}

TEST_F(PrefixTest, MappingWinsOverTheTreeWithoutTouchingIt) {
  CNode::MapPrefix("t", kU);
  EXPECT_EQ(TestNode::LookupPrefix(NodeIn("<r xmlns:a='urn:u'/>", "/r"), kU), "t");
  // NodeIn has just replaced m_document, so this root still declares prefix a for the mapped URI.
  xmldom::IXMLDOMNodePtr root = DocumentElement(m_document);
  TestNode node(m_document);
  EXPECT_EQ(node.AdjustQualifiedName(kU, "item"), "t:item");
  EXPECT_EQ(node.AdjustQualifiedName(kU, "x:item"), "t:item");
  // Another URI still goes through the tree.
  EXPECT_EQ(TestNode::LookupPrefix(root, "urn:v"), "");
}

// The mapping holds a single pair. After the second call kU is no longer mapped, and since the
// tree declares nothing either, its lookup comes back empty.
TEST_F(PrefixTest, MapPrefixReplacesTheWholeMapping) {
  CNode::MapPrefix("t", kU);
  CNode::MapPrefix("v", "urn:v");
  EXPECT_EQ(TestNode::sm_sTargetNamespacePrefix, "v");
  EXPECT_EQ(TestNode::sm_sTargetNamespaceURI, "urn:v");
  EXPECT_EQ(TestNode::LookupPrefix(NodeIn("<r/>", "/r"), kU), "");
}

struct AdjustCase {
  const char* label;
  const char* xml;  // the node is the document element
  const char* uri;
  const char* name;
  const char* expected;
};
void PrintTo(const AdjustCase& c, std::ostream* os) { *os << c.label; }

class AdjustQualifiedNameTest : public PrefixTest, public ::testing::WithParamInterface<AdjustCase> {};

TEST_P(AdjustQualifiedNameTest, ReplacesOrDropsTheCallersPrefix) {
  const AdjustCase& c = GetParam();
  m_document = ParseDocument(c.xml);
  TestNode node(m_document);
  EXPECT_EQ(node.AdjustQualifiedName(c.uri, c.name), c.expected);
}

// The caller's prefix is cut up to and including the first colon, then the prefix found for the
// URI, if there is one, is put in front. With a in scope, x:y:z is cut to y:z and becomes a:y:z;
// with nothing in scope it stays y:z.
INSTANTIATE_TEST_SUITE_P(
    Names, AdjustQualifiedNameTest,
    ::testing::Values(
        AdjustCase{"PlainNameNoPrefix", "<r/>", "urn:u", "item", "item"},
        AdjustCase{"PrefixedNameNoPrefixDropsIt", "<r/>", "urn:u", "x:item", "item"},
        AdjustCase{"NoNamespaceDropsThePrefix", "<r xmlns:a='urn:u'/>", "", "x:item", "item"},
        AdjustCase{"PlainNameGetsThePrefixInScope", "<r xmlns:a='urn:u'/>", "urn:u", "item", "a:item"},
        AdjustCase{"CallersPrefixIsReplaced", "<r xmlns:a='urn:u'/>", "urn:u", "x:item", "a:item"},
        AdjustCase{"OnlyTheFirstColonSplits", "<r xmlns:a='urn:u'/>", "urn:u", "x:y:z", "a:y:z"},
        AdjustCase{"OnlyTheFirstColonIsDropped", "<r/>", "urn:u", "x:y:z", "y:z"},
        AdjustCase{"LeadingColonIsDropped", "<r/>", "urn:u", ":item", "item"}),
    [](const auto& info) { return std::string(info.param.label); });

struct CreateCase {
  const char* label;
  const char* xml;  // the node is the document element; none: a scratch node
  CNode::ENodeType kind;
  const char* uri;
  const char* name;
  const char* expected;
};
void PrintTo(const CreateCase& c, std::ostream* os) { *os << c.label; }

class NameToCreateTest : public PrefixTest, public ::testing::WithParamInterface<CreateCase> {};

// A prefix the caller wrote stays where the scope gives the namespace none:
// an attribute always (it cannot take the default namespace), an element
// where nothing binds the namespace or the prefix is declared for it.
TEST_P(NameToCreateTest, KeepsTheCallersPrefixWhereTheScopeHasNone) {
  const CreateCase& c = GetParam();
  // An empty xml selects a default-constructed node below, the scratch node of the case labels.
  if (*c.xml != 0) m_document = ParseDocument(c.xml);
  TestNode node = *c.xml != 0 ? TestNode(m_document) : TestNode();
  EXPECT_EQ(node.NameToCreate(c.kind, c.uri, c.name), c.expected);
}

// The same document can give different names by kind: under xmlns='urn:u' the element p:item
// becomes item, because the default already binds it, while the attribute p:code keeps its prefix.
// Without a namespace the prefix is dropped.
INSTANTIATE_TEST_SUITE_P(
    Names, NameToCreateTest,
    ::testing::Values(
        CreateCase{"ScratchAttributeKeepsIt", "", CNode::Attribute, "urn:u", "p:code", "p:code"},
        CreateCase{"AttributeUnderADefaultKeepsIt", "<r xmlns='urn:u'/>", CNode::Attribute, "urn:u", "p:code",
                   "p:code"},
        CreateCase{"AttributeTakesThePrefixInScope", "<r xmlns:a='urn:u'/>", CNode::Attribute, "urn:u",
                   "p:code", "a:code"},
        CreateCase{"AttributeWithoutNamespaceDropsIt", "", CNode::Attribute, "", "p:code", "code"},
        CreateCase{"ScratchElementKeepsIt", "", CNode::Element, "urn:u", "p:item", "p:item"},
        CreateCase{"ElementTakesTheDefault", "<r xmlns='urn:u'/>", CNode::Element, "urn:u", "p:item", "item"},
        CreateCase{"ElementKeepsAPrefixDeclaredForIt", "<r xmlns='urn:u' xmlns:p='urn:u'/>", CNode::Element,
                   "urn:u", "p:item", "p:item"},
        CreateCase{"ElementTakesThePrefixInScope", "<r xmlns:a='urn:u'/>", CNode::Element, "urn:u", "p:item",
                   "a:item"},
        CreateCase{"ElementWithoutPrefixStaysSo", "", CNode::Element, "urn:u", "item", "item"}),
    [](const auto& info) { return std::string(info.param.label); });

// An attribute in a namespace no declaration binds is made on a scratch node
// with the prefix given (it failed: an attribute without prefix cannot be in
// a namespace), and one without a prefix still fails.
TEST_F(PrefixTest, AScratchNodeTakesAQualifiedAttribute) {
  TestNode scratch;
  scratch.InternalAppend(CNode::Attribute, kU, "p:code", "1");
  EXPECT_EQ(scratch.ToXMLString(), "<tmp xmlns:p=\"urn:u\" p:code=\"1\"/>");
  // Read back by namespace and local name, without the prefix.
  EXPECT_EQ(scratch.InternalGetValueAt(CNode::Attribute, kU, "code", 0), "1");
  // The xmlns:p in the output above does not lend its prefix to this name, which is therefore
  // refused.
  EXPECT_EQ(ComErrorOf([&] { scratch.InternalAppend(CNode::Attribute, kU, "other", "2"); }),
            com::E_INVALIDARG);
}

// The xml prefix is bound without a declaration: an attribute in its
// namespace (xml:lang) is made with it, even in a scratch node.
TEST_F(PrefixTest, TheXmlNamespaceAlwaysHasThePrefixXml) {
  constexpr const char* kXml = "http://www.w3.org/XML/1998/namespace";
  EXPECT_EQ(TestNode::LookupPrefix(NodeIn("<r/>", "/r"), kXml), "xml");
  TestNode scratch;
  EXPECT_EQ(scratch.AdjustQualifiedName(kXml, "lang"), "xml:lang");
  scratch.InternalAppend(CNode::Attribute, kXml, "lang", "en");
  EXPECT_EQ(scratch.ToXMLString(), "<tmp xml:lang=\"en\"/>");
}

TEST_F(PrefixTest, AdjustOnAScratchNodeFindsNoDeclaration) {
  TestNode scratch;
  // NameToCreate keeps the prefix of p:item on a scratch node; this method drops it when it finds
  // none for the URI.
  EXPECT_EQ(scratch.AdjustQualifiedName(kU, "p:item"), "item");
}

TEST_F(PrefixTest, DeclareNamespaceWritesOntoTheDocumentElement) {
  m_document = ParseDocument("<q:r xmlns:q='urn:q'><q:c/></q:r>");
  TestNode root(m_document);
  TestNode child(root, ChildAt(root.m_spNode, 0));
  // Called on the child, yet both declarations must land on the document element, where every
  // element of the document can see them. An empty prefix writes the default declaration, xmlns.
  child.DeclareNamespace("p", kU);
  child.DeclareNamespace("", "urn:default");
  EXPECT_EQ(AttributeValue(root.m_spNode, "xmlns:p"), kU);
  EXPECT_EQ(AttributeValue(root.m_spNode, "xmlns"), "urn:default");
  EXPECT_EQ(AttributeValue(child.m_spNode, "xmlns:p"), "<absent>");
  // The child has no declaration of its own, so the lookup climbs to the root to find p.
  EXPECT_EQ(TestNode::LookupPrefix(child.m_spNode, kU), "p");
}

TEST_F(PrefixTest, DeclareNamespaceOfTheMappedURIUsesTheMappedPrefix) {
  CNode::MapPrefix("t", kU);
  m_document = ParseDocument("<r/>");
  TestNode root(m_document);
  // The prefix passed in gives way to the mapped one, so t is declared and p is not.
  root.DeclareNamespace("p", kU);
  EXPECT_EQ(root.ToXMLString(), "<r xmlns:t=\"urn:u\"/>");
}

TEST_F(PrefixTest, DeclareNamespaceReplacesAnExistingDeclarationsValue) {
  m_document = ParseDocument("<r xmlns:p='urn:old'/>");
  TestNode root(m_document);
  root.DeclareNamespace("p", kU);
  EXPECT_EQ(root.ToXMLString(), "<r xmlns:p=\"urn:u\"/>");
}

TEST_F(PrefixTest, DeclareNamespaceWithEmptyURIDoesNothingEvenWithoutDocument) {
  m_document = ParseDocument("<r/>");
  TestNode root(m_document);
  // Without an owner document a real declaration raises E_POINTER. The empty URI still succeeding
  // shows that it is tested before the document is needed.
  root.m_spOwnerDoc = nullptr;
  EXPECT_EQ(ComErrorOf([&] { root.DeclareNamespace("p", ""); }), com::S_OK);
  EXPECT_EQ(ComErrorOf([&] { root.DeclareNamespace("p", kU); }), com::E_POINTER);
  EXPECT_EQ(root.ToXMLString(), "<r/>");
}

TEST_F(PrefixTest, DeclareNamespaceOnAScratchNodeRaisesEPointer) {
  TestNode scratch;
  // The same error as for a node whose owner document was taken away.
  EXPECT_EQ(ComErrorOf([&] { scratch.DeclareNamespace("p", kU); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
