// SPDX-License-Identifier: MIT
// CAnyTypeNode: conversions to and from schema strings and the Add operations.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using xmldom::IXMLDOMNodePtr;

// An any-type node with the protected members made visible, as a generated
// class deriving from CAnyTypeNode would see them.
class TestAnyNode : public CAnyTypeNode {
 public:
  using CAnyTypeNode::CAnyTypeNode;
  using CAnyTypeNode::operator=;
  using CNode::InternalAppend;
  using CNode::m_spNode;
  using CNode::m_spOwnerDoc;
};

// The conversion runs inside the cast, so an error it raises passes straight out of this helper.
// The last test of the file counts on that when it calls ValueOf on a wrapper with no DOM node.
std::string ValueOf(TestAnyNode& node) { return static_cast<CSchemaString>(node).ToString(); }

// (node type string, name, text) of every child, in order.
std::vector<std::string> ChildrenOf(const IXMLDOMNodePtr& node) {
  std::vector<std::string> children;
  // Only child nodes are visited. Attributes are not children in the DOM, so they never show up in
  // the result. An element named before with text x is listed as "element before x".
  for (IXMLDOMNodePtr child = FirstChild(node); child; child = NextSibling(child)) {
    children.push_back(NodeTypeString(child) + " " + NodeName(child) + " " + NodeText(child));
  }
  return children;
}

// A default-constructed wrapper is usable at once: it has its own element called tmp, placed under
// a document fragment, and its owner is the document that ScratchProbe reports.
TEST(AnyTypeNodeTest, DefaultNodeIsAScratchElement) {
  TestAnyNode node;
  EXPECT_EQ(NodeName(node.GetDOMNode()), "tmp");
  EXPECT_EQ(NodeTypeString(Parent(node.GetDOMNode())), "documentfragment");
  EXPECT_TRUE(com::SameObject(node.m_spOwnerDoc.get(), ScratchProbe::Document().get()));
}

TEST(AnyTypeNodeTest, NodeFromAValueIsAScratchElementHoldingItsText) {
  // The value contains markup characters on purpose. They have to end up as the data of one text
  // child, not be parsed into elements or entities.
  TestAnyNode node(CSchemaString("some <text> & more"));
  EXPECT_EQ(NodeName(node.GetDOMNode()), "tmp");
  EXPECT_TRUE(SameNode(Parent(node.GetDOMNode()), IXMLDOMNodePtr(ScratchProbe::Fragment())));
  EXPECT_EQ(NodeText(node.GetDOMNode()), "some <text> & more");
  EXPECT_EQ(ChildrenOf(node.GetDOMNode()), (std::vector<std::string>{"text #text some <text> & more"}));
}

// Covers three ways to bind a wrapper: from a document it takes the document element, from a
// parent wrapper and a DOM node it takes that node, and from another wrapper it takes the same
// node. The owner document is the loaded one in each case.
TEST(AnyTypeNodeTest, ConstructorsMirrorTheNodeConstructors) {
  TestDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.LoadFromString("<root><child>c</child></root>");
  TestAnyNode fromDocument(document);
  EXPECT_TRUE(SameNode(fromDocument.GetDOMNode(), DocumentElement(document)));
  EXPECT_TRUE(com::SameObject(fromDocument.m_spOwnerDoc.get(), document.get()));

  TestAnyNode fromParent(fromDocument, FirstChild(fromDocument.GetDOMNode()));
  EXPECT_EQ(NodeName(fromParent.GetDOMNode()), "child");
  EXPECT_TRUE(com::SameObject(fromParent.m_spOwnerDoc.get(), document.get()));

  // A copy is a second handle on the same DOM node, not a clone of the content, so both wrappers
  // see later changes to that node.
  const TestAnyNode copy(fromParent);
  EXPECT_TRUE(SameNode(copy.m_spNode, fromParent.m_spNode));
  EXPECT_TRUE(com::SameObject(copy.m_spOwnerDoc.get(), document.get()));
}

TEST(AnyTypeNodeTest, AssignmentFromANodeRebindsLikeTheNodeAssignment) {
  TestDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.LoadFromString("<root/>");
  const TestAnyNode loaded(document);
  TestAnyNode node;
  // Both sides are TestAnyNode, so this picks the copy assignment of the class itself. It moves
  // the wrapper from its scratch element to the loaded root and its document; the value assignment
  // in the next test leaves the binding alone.
  TestAnyNode& result = (node = loaded);
  EXPECT_EQ(&result, &node);
  EXPECT_TRUE(SameNode(node.m_spNode, loaded.m_spNode));
  EXPECT_TRUE(com::SameObject(node.m_spOwnerDoc.get(), document.get()));
}

TEST(AnyTypeNodeTest, AssigningAValueReplacesTheContentAndKeepsTheBinding) {
  TestAnyNode node;
  // An element and a comment are put in first to show that assigning a value clears children of
  // other kinds too, not just earlier text.
  node.InternalAppend(CNode::Element, "", "child", "old");
  node.InternalAppend(CNode::Comment, "", "#comment", "gone");
  // Element and document are remembered before the assignment, so that the checks at the end can
  // tell new content in the same element from a wrapper bound to a new one.
  const IXMLDOMNodePtr element = node.GetDOMNode();
  const xmldom::IXMLDOMDocument2Ptr document = node.m_spOwnerDoc;

  CAnyTypeNode& result = (node = CSchemaString("first"));
  EXPECT_EQ(&result, static_cast<CAnyTypeNode*>(&node));
  EXPECT_EQ(ChildrenOf(element), (std::vector<std::string>{"text #text first"}));

  // Assign behaves like the operator. Text from the earlier assignment is replaced, so the result
  // is "second" and not "firstsecond".
  node.Assign(CSchemaString("second"));
  EXPECT_EQ(ChildrenOf(element), (std::vector<std::string>{"text #text second"}));
  EXPECT_TRUE(SameNode(node.GetDOMNode(), element));
  EXPECT_TRUE(com::SameObject(node.m_spOwnerDoc.get(), document.get()));
}

// Text is gathered in document order from direct text, nested elements and CDATA sections, while
// comments are left out: a, then b from inside child, then c give "abc".
TEST(AnyTypeNodeTest, ConversionGivesAllTextBelowTheNode) {
  TestAnyNode node;
  node.AddTextNode(CSchemaString("a"));
  node.InternalAppend(CNode::Element, "", "child", "b");
  node.AddComment(CSchemaString("not text"));
  node.AddCDataNode(CSchemaString("c"));
  EXPECT_EQ(ValueOf(node), "abc");
}

TEST(AnyTypeNodeTest, ConversionOfANodeWithoutTextIsEmpty) {
  TestAnyNode node;
  EXPECT_EQ(ValueOf(node), "");
  // The wrapper now has a child, yet still no text. Converting gives an empty string in both
  // situations and raises nothing.
  node.InternalAppend(CNode::Element, "", "empty", "");
  EXPECT_EQ(ValueOf(node), "");
}

// One row per Add method. The add member is a plain function pointer, so the lambdas in the table
// cannot capture anything. The expected string has the format that ChildrenOf builds.
struct AddCase {
  const char* name;
  void (*add)(TestAnyNode&);
  const char* expectedChild;  // node type string, name, text
};
// GoogleTest finds this overload by argument-dependent lookup and prints the row's name in place
// of its raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) { *os << c.name; }

class AnyTypeAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AnyTypeAddTest, AppendsOneChildOfItsKindAfterTheExistingContent) {
  TestAnyNode node;
  // Existing content is needed to prove that the Add methods append: a call that replaced the
  // children, or inserted in front of them, would give a different list.
  node.InternalAppend(CNode::Element, "", "before", "x");
  GetParam().add(node);
  EXPECT_EQ(ChildrenOf(node.GetDOMNode()),
            (std::vector<std::string>{"element before x", GetParam().expectedChild}));
}

// The generator at the end turns each row's name into the test's suffix, so names have to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AnyTypeAddTest,
    ::testing::Values(AddCase{"Text", [](TestAnyNode& n) { n.AddTextNode(CSchemaString("abc")); },
                              "text #text abc"},
                      AddCase{"CData", [](TestAnyNode& n) { n.AddCDataNode(CSchemaString("abc")); },
                              "cdatasection #cdata-section abc"},
                      AddCase{"Comment", [](TestAnyNode& n) { n.AddComment(CSchemaString("abc")); },
                              "comment #comment abc"},
                      AddCase{"ProcessingInstruction",
                              [](TestAnyNode& n) {
                                // The first argument becomes the target, which the DOM reports as
                                // the node name, and the second becomes the data, taken over with
                                // its quotes unchanged.
                                n.AddProcessingInstruction(CSchemaString("xml-stylesheet"),
                                                           CSchemaString("type='text/xsl' href='a.xsl'"));
                              },
                              "processinginstruction xml-stylesheet type='text/xsl' href='a.xsl'"}),
    [](const ::testing::TestParamInfo<AddCase>& info) { return info.param.name; });

// Three different kinds stand next to each other in the serialized form, so a wrong order or a
// merge of the text with the CDATA section would be visible.
TEST(AnyTypeNodeTest, AppendsKeepTheOrderOfTheCalls) {
  TestAnyNode node;
  node.AddComment(CSchemaString("one"));
  node.AddTextNode(CSchemaString("two"));
  node.AddCDataNode(CSchemaString("three"));
  EXPECT_EQ(NodeXml(node.GetDOMNode()), "<tmp><!--one-->two<![CDATA[three]]></tmp>");
}

TEST(AnyTypeNodeTest, GroupTypeIsSequenceAndAdjustPrefixChangesNothing) {
  // Called on the class without an object, so the group type does not depend on any node's
  // content.
  EXPECT_EQ(CAnyTypeNode::GetGroupType(), 0);
  TestAnyNode node;
  node.AddTextNode(CSchemaString("text"));
  const std::string before = NodeXml(node.GetDOMNode());
  node.AdjustPrefix();
  EXPECT_EQ(NodeXml(node.GetDOMNode()), before);
}

TEST(AnyTypeNodeTest, ContentOnANodeWithoutDomNodeRaisesPointerError) {
  // A document without content has no document element. The wrapper therefore has a document but a
  // null DOM node, which is the state the three calls below need.
  xmldom::IXMLDOMDocument2Ptr empty = NewDomDocument();
  TestAnyNode node(empty);
  // Reading, assigning and appending each report the null node as E_POINTER. None of them falls
  // back to a new scratch element.
  EXPECT_EQ(ComErrorOf([&] { ValueOf(node); }), com::E_POINTER);
  EXPECT_EQ(ComErrorOf([&] { node = CSchemaString("x"); }), com::E_POINTER);
  EXPECT_EQ(ComErrorOf([&] { node.AddTextNode(CSchemaString("x")); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
