// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// The count a release reports, read without changing it.
std::uint32_t ReferenceCount(com::IUnknown* object) {
  // AddRef raises the count by one and Release returns the value after lowering it again, so an
  // object with 3 references yields 3 and still has 3.
  object->AddRef();
  return object->Release();
}

TEST(NodeLifetimeTest, DocumentConstructorWrapsTheDocumentElement) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root><a/></root>");
  const TestNode root(document);
  EXPECT_EQ(root.m_spOwnerDoc.get(), document.get());
  EXPECT_TRUE(SameNode(root.m_spNode, DocumentElement(document)));
}

TEST(NodeLifetimeTest, DocumentWithoutElementGivesAnEmptyNode) {
  void* out = nullptr;
  ASSERT_EQ(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, &out), com::S_OK);
  // Attach takes over the reference that the creation call returned without adding another, so the
  // smart pointer's release balances it.
  auto document = xmldom::IXMLDOMDocument2Ptr::Attach(static_cast<xmldom::IXMLDOMDocument2*>(out));
  TestNode node(document);
  // A document without a root element is accepted: the wrapper holds the document and an empty
  // node, unlike the null document pointer in the next test, which raises.
  EXPECT_FALSE(node.GetDOMNode());
  EXPECT_EQ(node.m_spOwnerDoc.get(), document.get());
}

TEST(NodeLifetimeTest, EmptyDocumentPointerRaisesEPointer) {
  xmldom::IXMLDOMDocument2Ptr empty;
  EXPECT_EQ(ComErrorOf([&] { TestNode node(empty); }), com::E_POINTER);
}

TEST(NodeLifetimeTest, ParentConstructorTakesParentsDocumentAndTheGivenNode) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root><a/></root>");
  TestNode root(document);
  const xmldom::IXMLDOMNodePtr a = ChildAt(root.m_spNode, 0);
  // The baseline includes whatever references already exist, so the test depends on the difference
  // alone: one more while the child wrapper lives, none after its scope ends.
  const std::uint32_t before = ReferenceCount(a.get());
  {
    const TestNode child(root, a);
    EXPECT_EQ(child.m_spOwnerDoc.get(), document.get());
    EXPECT_EQ(child.m_spNode.get(), a.get());
    EXPECT_EQ(ReferenceCount(a.get()), before + 1);
  }
  EXPECT_EQ(ReferenceCount(a.get()), before);
}

TEST(NodeLifetimeTest, CopySharesTheDomNode) {
  TestNode original;
  TestNode copy(original);
  EXPECT_EQ(copy.m_spNode.get(), original.m_spNode.get());
  EXPECT_EQ(copy.m_spOwnerDoc.get(), original.m_spOwnerDoc.get());
  // Written through the copy and read through the original, which shows that copying a wrapper
  // does not clone the element.
  copy.InternalSetElementValue("shared");
  EXPECT_EQ(original.GetNodeText(), "shared");
}

TEST(NodeLifetimeTest, SelfAssignmentChangesNoCount) {
  TestNode node;
  // Holds a reference of its own, so it has to be taken before the counts are read; otherwise
  // nodeCount would be one too low for the comparison at the end.
  const xmldom::IXMLDOMNodePtr before = node.m_spNode;
  const std::uint32_t documentCount = ReferenceCount(node.m_spOwnerDoc.get());
  const std::uint32_t nodeCount = ReferenceCount(node.m_spNode.get());
  TestNode& self = node;
  node = self;
  EXPECT_EQ(node.m_spNode.get(), before.get());
  EXPECT_EQ(ReferenceCount(node.m_spOwnerDoc.get()), documentCount);
  EXPECT_EQ(ReferenceCount(node.m_spNode.get()), nodeCount);
}

TEST(NodeLifetimeTest, AssignmentFromAnotherDocumentReleasesTheScratchDocument) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root/>");
  const TestNode loaded(document);
  TestNode scratch;
  // Makes sure the scratch document exists beforehand, as the check after the assignment would
  // otherwise pass without proving anything. The loaded node lives in a parsed document, so
  // scratch is the last node using the scratch one.
  ASSERT_TRUE(ScratchProbe::Document());
  scratch = loaded;
  EXPECT_FALSE(ScratchProbe::Document());
  EXPECT_FALSE(ScratchProbe::Fragment());
  EXPECT_EQ(scratch.m_spOwnerDoc.get(), document.get());
  EXPECT_EQ(scratch.m_spNode.get(), loaded.m_spNode.get());
}

TEST(NodeLifetimeTest, AssignmentWithinOneDocumentMakesNoCheck) {
  // A scratch node whose document was replaced (as root finalization does)
  // no longer holds the scratch document, so a check would release it.
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root><a/></root>");
  TestNode loaded(document);
  TestNode node;
  // From here the node counts as part of the parsed document although its element still comes from
  // the scratch document.
  node.m_spOwnerDoc = document;
  ASSERT_TRUE(ScratchProbe::Document());

  const TestNode sibling(loaded, ChildAt(loaded.m_spNode, 0));
  // Both sides have the same owner document, so the assignment leaves the scratch document alone
  // even though no wrapper names it as owner any longer.
  node = sibling;
  EXPECT_TRUE(ScratchProbe::Document()) << "assignment within one document must not check";

  xmldom::IXMLDOMDocument2Ptr other = ParseDocument("<other/>");
  const TestNode otherNode(other);
  // The owner document changes this time, so the check runs and releases the scratch document.
  node = otherNode;
  EXPECT_FALSE(ScratchProbe::Document());
}

TEST(NodeLifetimeTest, DestructorReleasesTheDocumentBeforeTheCheck) {
  // Were the check made before the document reference goes, the last
  // scratch node would leave the scratch document behind.
  { TestNode only; }
  EXPECT_FALSE(ScratchProbe::Document());
}

TEST(NodeLifetimeTest, DestructorChecksWhateverDocumentTheNodeHad) {
  auto scratch = std::make_unique<TestNode>();
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root/>");
  scratch->m_spOwnerDoc = document;  // the scratch document is now held by the static only
  ASSERT_TRUE(ScratchProbe::Document());
  { const TestNode loaded(document); }
  // The destroyed node never belonged to the scratch document, yet its destructor released it: the
  // check looks at the shared scratch state, not at the document the node had.
  EXPECT_FALSE(ScratchProbe::Document());
  EXPECT_FALSE(ScratchProbe::Fragment());
}

// The source's text is "one" from the element plus "two" from the text node, joined to "onetwo"
// without markup. Two calls add two separate text nodes after "before" and the b element, giving 4
// children with the new ones at index 2 and 3; they are not merged.
TEST(NodeLifetimeTest, AssignAppendsTheOtherNodesTextAsNewTextChildren) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root>before<b>x</b></root>");
  TestNode target(document);
  TestNode source;
  source.InternalAppend(CNode::Element, "", "p", "one");
  source.InternalAppend(CNode::Text, "", "#text", "two");
  target.Assign(source);
  target.Assign(source);
  EXPECT_EQ(target.ToXMLString(), "<root>before<b>x</b>onetwoonetwo</root>");
  ASSERT_EQ(ChildNodeCount(target.m_spNode), 4);
  EXPECT_EQ(NodeTypeString(ChildAt(target.m_spNode, 2)), "text");
  EXPECT_EQ(NodeTypeString(ChildAt(target.m_spNode, 3)), "text");
}

TEST(NodeLifetimeTest, AssignKeepsTheNodesOwnNodeAndDocument) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root/>");
  TestNode target(document);
  const xmldom::IXMLDOMNodePtr node = target.m_spNode;
  TestNode source;
  source.InternalSetElementValue("text");
  // Assign differs from operator= in that it takes over text alone; the target keeps pointing to
  // its own element and document.
  target.Assign(source);
  EXPECT_EQ(target.m_spNode.get(), node.get());
  EXPECT_EQ(target.m_spOwnerDoc.get(), document.get());
  // It still creates nodes in its own document, where they belong.
  const xmldom::IXMLDOMNodePtr added = target.InternalAppend(CNode::Element, "", "more", "");
  xmldom::IXMLDOMDocument2Ptr owner;
  ASSERT_GE(added->get_ownerDocument(owner.Receive()), 0);
  EXPECT_TRUE(com::SameObject(owner.get(), document.get()));
}

TEST(NodeLifetimeTest, AssignFromANodeWithoutDomNodeRaisesEPointerAndAddsNothing) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<root>keep</root>");
  TestNode target(document);
  xmldom::IXMLDOMDocument2Ptr empty = ParseDocument("<x/>");
  TestNode source(empty);
  // The source keeps its document but loses its node, so the error has to come from reading the
  // source, before the target gains a child.
  source.m_spNode = nullptr;
  EXPECT_EQ(ComErrorOf([&] { target.Assign(source); }), com::E_POINTER);
  EXPECT_EQ(target.ToXMLString(), "<root>keep</root>");
}

TEST(NodeLifetimeTest, GetDomNodeGivesANewReferenceOrEmpty) {
  TestNode node;
  const std::uint32_t before = ReferenceCount(node.m_spNode.get());
  {
    const xmldom::IXMLDOMNodePtr dom = node.GetDOMNode();
    EXPECT_EQ(dom.get(), node.m_spNode.get());
    // The returned pointer counts as one extra reference while it lives, so a caller can keep the
    // element beyond the wrapper.
    EXPECT_EQ(ReferenceCount(node.m_spNode.get()), before + 1);
  }
  node.m_spNode = nullptr;
  EXPECT_FALSE(node.GetDOMNode());
}

// Pins the numbers so that reordering the enumerators is noticed. Sequence shares 0 with Element,
// so the two cannot be told apart by value or both be labels in one switch.
TEST(NodeLifetimeTest, NodeTypeValuesAreFixed) {
  EXPECT_EQ(CNode::Element, 0);
  EXPECT_EQ(CNode::Attribute, 1);
  EXPECT_EQ(CNode::Text, 2);
  EXPECT_EQ(CNode::CData, 3);
  EXPECT_EQ(CNode::Comment, 4);
  EXPECT_EQ(CNode::ProcessingInstruction, 5);
  EXPECT_EQ(CNode::Sequence, 0);
}

}  // namespace
}  // namespace ostrel::testing
