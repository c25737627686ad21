// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// Checks how nodes are created and added through TestNode. CreateNode makes a detached node of a
// kind, InternalAppend also gives it a value and places it, and InternalAppendNode copies the
// element behind another wrapper and then binds that wrapper to the copy. Results are compared as
// serialised XML and by node identity, because equal text alone would not show whether a node was
// kept, replaced or copied. Failures are checked by their COM error code, together with the state
// they leave behind.
struct KindCase {
  const char* label;
  int kind;
  const char* typeString;
  const char* nodeName;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its label
// and not as raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.label; }

// 6 and 7 are the values beyond the enumerators that the enumeration can
// hold (it has no fixed underlying type, so others would be undefined).
class CreateNodeKindTest : public ::testing::TestWithParam<KindCase> {};

TEST_P(CreateNodeKindTest, MakesADetachedNodeOfTheKind) {
  const KindCase& c = GetParam();
  TestNode node;
  const xmldom::IXMLDOMNodePtr created = node.CreateNode(static_cast<CNode::ENodeType>(c.kind), "", "name");
  EXPECT_EQ(NodeTypeString(created), c.typeString);
  EXPECT_EQ(NodeName(created), c.nodeName);
  EXPECT_FALSE(Parent(created));
  // Creating must not attach: the wrapper's own node still has no children, and the new node has
  // no parent.
  EXPECT_EQ(ChildNodeCount(node.m_spNode), 0);
}

// Text, CDATA and comment nodes report the fixed DOM names, so the "name" passed in is lost for
// them. Kinds 6 and 7 have no enumerator and come out as attributes.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CreateNodeKindTest,
    ::testing::Values(KindCase{"Element", 0, "element", "name"},
                      KindCase{"Attribute", 1, "attribute", "name"}, KindCase{"Text", 2, "text", "#text"},
                      KindCase{"CData", 3, "cdatasection", "#cdata-section"},
                      KindCase{"Comment", 4, "comment", "#comment"},
                      KindCase{"ProcessingInstruction", 5, "processinginstruction", "name"},
                      KindCase{"Six", 6, "attribute", "name"}, KindCase{"Seven", 7, "attribute", "name"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(CreateNodeTest, UsesThePrefixInScopeAndTheNamespace) {
  MappingReset mapping;
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r xmlns:a='urn:u'/>");
  TestNode root(document);
  // The prefix x in the request is dropped. The root binds urn:u to a, so "x:item" is created as
  // "a:item".
  const xmldom::IXMLDOMNodePtr created = root.CreateNode(CNode::Element, "urn:u", "x:item");
  EXPECT_EQ(NodeName(created), "a:item");
  EXPECT_TRUE(CNode::NamesMatch(created, "urn:u", "item"));
}

TEST(CreateNodeTest, RejectedNameIsTheDomServicesFailure) {
  TestNode node;
  // A space is not allowed in an XML name. COM failure codes are negative, so the test accepts any
  // failure and does not tie itself to one code.
  EXPECT_LT(ComErrorOf([&] { node.CreateNode(CNode::Element, "", "a b"); }), 0);
}

TEST(AppendTest, ElementGoesAfterEveryChildAndIsReturned) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r>text<!--c--><a/></r>");
  TestNode root(document);
  const xmldom::IXMLDOMNodePtr added = root.InternalAppend(CNode::Element, "", "b", "v");
  EXPECT_EQ(root.ToXMLString(), "<r>text<!--c--><a/><b>v</b></r>");
  // Text, comment and a take positions 0 to 2, so the appended element must be the child at 3.
  EXPECT_TRUE(SameNode(added, ChildAt(root.m_spNode, 3)));
}

TEST(AppendTest, EveryChildKindCarriesTheValue) {
  TestNode node;
  // The names given for text, CDATA and comment leave no trace in the output; for a processing
  // instruction the name becomes the target and the value its data. The same "<" is escaped in
  // text but kept raw in CDATA.
  node.InternalAppend(CNode::Text, "", "#text", "t<");
  node.InternalAppend(CNode::CData, "", "#cdata", "c<");
  node.InternalAppend(CNode::Comment, "", "", "m");
  node.InternalAppend(CNode::ProcessingInstruction, "", "xml-stylesheet", "href='a.xsl'");
  EXPECT_EQ(node.ToXMLString(), "<tmp>t&lt;<![CDATA[c<]]><!--m--><?xml-stylesheet href='a.xsl'?></tmp>");
}

TEST(AppendTest, AttributeWithAPresentNameReplacesItsNode) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r code='old' other='1'/>");
  TestNode root(document);
  // Held across the append so the old attribute node can be compared with the new one. Appending
  // swaps the node, while InternalSet and InternalReplaceAt keep it and change its value.
  const xmldom::IXMLDOMNodePtr before = root.InternalGetAt(CNode::Attribute, "", "code", 0);
  const xmldom::IXMLDOMNodePtr added = root.InternalAppend(CNode::Attribute, "", "code", "new");
  const xmldom::IXMLDOMNodePtr now = root.InternalGetAt(CNode::Attribute, "", "code", 0);
  EXPECT_TRUE(SameNode(added, now));
  EXPECT_FALSE(SameNode(before, now));
  EXPECT_EQ(AttributeValue(root.m_spNode, "code"), "new");
  EXPECT_EQ(root.ChildCountInternal(CNode::Attribute, "", "code"), 1);
}

TEST(AppendTest, OutOfRangeKindAppendsAnAttribute) {
  TestNode node;
  node.InternalAppend(static_cast<CNode::ENodeType>(6), "", "code", "v");
  EXPECT_EQ(node.ToXMLString(), "<tmp code=\"v\"/>");
}

TEST(AppendTest, NamespacedChildrenGetThePrefixInScope) {
  MappingReset mapping;
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r xmlns:a='urn:u'/>");
  TestNode root(document);
  root.InternalAppend(CNode::Element, "urn:u", "item", "1");
  root.InternalAppend(CNode::Attribute, "urn:u", "code", "2");
  // Created without a prefix, the child is still found by URI and local name, whatever prefix it
  // was given.
  const xmldom::IXMLDOMNodePtr item = root.InternalGetAt(CNode::Element, "urn:u", "item", 0);
  EXPECT_EQ(NodeName(item), "a:item");
  EXPECT_EQ(CNode::GetNodeTextValue(item), "1");
  EXPECT_EQ(NodeName(root.InternalGetAt(CNode::Attribute, "urn:u", "code", 0)), "a:code");
  EXPECT_EQ(AttributeValue(root.m_spNode, "a:code"), "2");
}

TEST(AppendTest, EmptyNodeRaisesEPointerAfterCreatingAndChangesNothing) {
  TestNode node;
  TestNode empty(node);
  // Clearing the pointer affects this second wrapper alone; node still refers to its element and
  // can show that nothing was added.
  empty.m_spNode = nullptr;
  EXPECT_EQ(ComErrorOf([&] { empty.InternalAppend(CNode::Element, "", "a", "v"); }), com::E_POINTER);
  EXPECT_EQ(node.ToXMLString(), "<tmp/>");
}

// Members are initialised in the order of declaration, so each document has to stand before the
// wrapper built from it.
class AppendNodeTest : public ::testing::Test {
 protected:
  AppendNodeTest()
      : m_target(ParseDocument("<root><first/></root>")),
        m_root(m_target),
        m_source(ParseDocument("<s xmlns:p='urn:p' code='1'><a>text</a><b/></s>")),
        m_wrapper(m_source) {}

  xmldom::IXMLDOMDocument2Ptr m_target;
  TestNode m_root;
  xmldom::IXMLDOMDocument2Ptr m_source;
  TestNode m_wrapper;
};

TEST_F(AppendNodeTest, CopiesContentIntoANewLastElementAndRebindsTheWrapper) {
  // Taken before the call, since the call points m_wrapper at the copy and the source element
  // could not be reached through it afterwards.
  const xmldom::IXMLDOMNodePtr sourceElement = m_wrapper.m_spNode;
  const xmldom::IXMLDOMNodePtr added = m_root.InternalAppendNode("", "copy", m_wrapper, nullptr);
  EXPECT_EQ(m_root.ToXMLString(),
            "<root><first/><copy xmlns:p=\"urn:p\" code=\"1\"><a>text</a><b/></copy></root>");
  EXPECT_TRUE(SameNode(added, ChildAt(m_root.m_spNode, 1)));
  EXPECT_TRUE(SameNode(m_wrapper.m_spNode, added));
  EXPECT_EQ(m_wrapper.m_spOwnerDoc.get(), m_target.get());
  // The source keeps everything: it was copied, not moved.
  EXPECT_EQ(NodeXml(sourceElement), "<s xmlns:p=\"urn:p\" code=\"1\"><a>text</a><b/></s>");
}

// With a parent given, the copy goes below that node; with nullptr, as in the test before, it goes
// below the wrapper's own node.
TEST_F(AppendNodeTest, GoesUnderTheGivenParent) {
  const xmldom::IXMLDOMNodePtr first = ChildAt(m_root.m_spNode, 0);
  m_root.InternalAppendNode("", "copy", m_wrapper, first);
  EXPECT_EQ(m_root.ToXMLString(),
            "<root><first><copy xmlns:p=\"urn:p\" code=\"1\"><a>text</a><b/></copy></first></root>");
}

TEST_F(AppendNodeTest, SourceWithoutAttributeMapFailsAfterCopyingChildrenAndLeavesWrapper) {
  xmldom::IXMLDOMDocument2Ptr other = ParseDocument("<x><?pi data?></x>");
  TestNode x(other);
  // A processing instruction has no attribute map, so the copy fails at that step. The wrapper is
  // rebound after copying, hence it still holds its old node and document.
  TestNode pi(x, ChildAt(x.m_spNode, 0));
  const xmldom::IXMLDOMNodePtr before = pi.m_spNode;
  EXPECT_EQ(ComErrorOf([&] { m_root.InternalAppendNode("", "copy", pi, nullptr); }), com::E_POINTER);
  EXPECT_EQ(pi.m_spNode.get(), before.get());
  EXPECT_EQ(pi.m_spOwnerDoc.get(), other.get());
  EXPECT_EQ(m_root.ToXMLString(), "<root><first/></root>");
}

// Here copying succeeds and placing fails. The wrapper has been rebound by then, so it ends on an
// element named "copy" that has no parent, and the target tree is unchanged.
TEST_F(AppendNodeTest, FailureToPlaceLeavesTheWrapperOnTheDetachedElement) {
  TestNode empty(m_root);
  empty.m_spNode = nullptr;
  EXPECT_EQ(ComErrorOf([&] { empty.InternalAppendNode("", "copy", m_wrapper, nullptr); }), com::E_POINTER);
  EXPECT_EQ(NodeName(m_wrapper.m_spNode), "copy");
  EXPECT_FALSE(Parent(m_wrapper.m_spNode));
  EXPECT_EQ(m_root.ToXMLString(), "<root><first/></root>");
}

// The child is filled while it is still a scratch element named tmp. Appending copies its
// attribute and leaf into a new element, so the name tmp disappears and the wrapper then reports
// "child".
TEST(AppendNodeScratchTest, BuildsNestedObjectsLikeGeneratedCode) {
  TestNode root;
  TestNode child;
  child.InternalAppend(CNode::Element, "", "leaf", "v");
  child.InternalAppend(CNode::Attribute, "", "id", "7");
  root.InternalAppendNode("", "child", child, nullptr);
  EXPECT_EQ(root.ToXMLString(), "<tmp><child id=\"7\"><leaf>v</leaf></child></tmp>");
  EXPECT_EQ(child.GetNodeName(), "child");
}

}  // namespace
}  // namespace ostrel::testing
