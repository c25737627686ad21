// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "doc_test_support.h"
#include "test_support.h"

namespace ostrel::testing {
namespace {

// Every test starts and must end with no scratch node alive.
class ScratchDocumentTest : public ::testing::Test {
 protected:
  // Uses ASSERT, so a scratch document left over from elsewhere stops the test here instead of
  // confusing its own checks.
  void SetUp() override {
    ASSERT_FALSE(ScratchProbe::Document());
    ASSERT_FALSE(ScratchProbe::Fragment());
  }
  // Runs after the test body has returned, so wrappers local to the body are already destroyed. A
  // wrapper kept as a fixture member would still be alive here and fail these checks.
  void TearDown() override {
    EXPECT_FALSE(ScratchProbe::Document());
    EXPECT_FALSE(ScratchProbe::Fragment());
  }
};

TEST_F(ScratchDocumentTest, FirstNodeCreatesDocumentAndFragmentWithTmpElementUnderIt) {
  TestNode node;
  ASSERT_TRUE(ScratchProbe::Document());
  ASSERT_TRUE(ScratchProbe::Fragment());
  EXPECT_EQ(NodeName(node.m_spNode), "tmp");
  EXPECT_EQ(NodeTypeString(Parent(node.m_spNode)), "documentfragment");
  EXPECT_TRUE(SameNode(Parent(node.m_spNode), xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment())));
  // The wrapper's owner is the shared scratch document itself, not one made for this node.
  EXPECT_TRUE(com::SameObject(node.m_spOwnerDoc.get(), ScratchProbe::Document().get()));
}

TEST_F(ScratchDocumentTest, DocumentGetsItsSettingsOnce) {
  {
    const xmldom::IXMLDOMDocument2Ptr document = CDoc::GetDocument();
    // Both flags start at the opposite of the expected value, so a getter that wrote nothing would
    // fail the test.
    bool async = true;
    bool preserve = false;
    com::Variant newParser;
    ASSERT_EQ(document->get_async(&async), com::S_OK);
    ASSERT_EQ(document->get_preserveWhiteSpace(&preserve), com::S_OK);
    ASSERT_EQ(document->getProperty(com::BString(u"NewParser"), &newParser), com::S_OK);
    EXPECT_FALSE(async);
    EXPECT_TRUE(preserve);
    EXPECT_TRUE(newParser.AsBool());

    // A second call hands out the same object and does not set anything again.
    ASSERT_EQ(document->put_preserveWhiteSpace(false), com::S_OK);
    // The setting was just switched to false; had this call applied the settings again, it would
    // read true.
    const xmldom::IXMLDOMDocument2Ptr again = CDoc::GetDocument();
    EXPECT_EQ(again.get(), document.get());
    ASSERT_EQ(again->get_preserveWhiteSpace(&preserve), com::S_OK);
    EXPECT_FALSE(preserve);
  }
  // No wrapper was made whose destruction could release the document, so the test asks for the
  // check itself, after the block has dropped its references.
  CDoc::CheckDocumentCounter();
}

TEST_F(ScratchDocumentTest, GetDocumentAloneLeavesNoFragmentAndIsReleasedByTheCheck) {
  {
    const xmldom::IXMLDOMDocument2Ptr document = CDoc::GetDocument();
    EXPECT_TRUE(ScratchProbe::Document());
    EXPECT_FALSE(ScratchProbe::Fragment());
    CDoc::CheckDocumentCounter();  // the caller's reference still counts
    EXPECT_TRUE(ScratchProbe::Document());
  }
  // The block's reference is gone, so now the same call does release the document.
  CDoc::CheckDocumentCounter();
  EXPECT_FALSE(ScratchProbe::Document());
}

TEST_F(ScratchDocumentTest, NodesMadeInTurnOwnDistinctTmpElementsInOrderOfCreation) {
  // Both wrappers share one document and one fragment; each adds its own "tmp" as the fragment's
  // last child, which fixes the order checked below.
  TestNode first;
  TestNode second;
  EXPECT_FALSE(SameNode(first.m_spNode, second.m_spNode));
  EXPECT_EQ(first.m_spOwnerDoc.get(), second.m_spOwnerDoc.get());
  const xmldom::IXMLDOMNodePtr fragment(ScratchProbe::Fragment());
  ASSERT_EQ(ChildNodeCount(fragment), 2);
  EXPECT_TRUE(SameNode(ChildAt(fragment, 0), first.m_spNode));
  EXPECT_TRUE(SameNode(ChildAt(fragment, 1), second.m_spNode));
}

// The element of a wrapper that is gone leaves the fragment; the other stays.
TEST_F(ScratchDocumentTest, DestroyingOneOfTwoNodesKeepsBothMembersAndTheOtherTmpElement) {
  // Held by pointer so that it can be destroyed before second; plain locals go in reverse order of
  // declaration.
  auto first = std::make_unique<TestNode>();
  TestNode second;
  first.reset();
  EXPECT_TRUE(ScratchProbe::Document());
  EXPECT_TRUE(ScratchProbe::Fragment());
  const xmldom::IXMLDOMNodePtr fragment(ScratchProbe::Fragment());
  EXPECT_EQ(ChildNodeCount(fragment), 1);
  EXPECT_TRUE(SameNode(FirstChild(fragment), second.m_spNode));
}

TEST_F(ScratchDocumentTest, LastNodeReleasesBothAndTheNextNodeGetsNewObjects) {
  // Holding the old fragment keeps it alive but is no reference to the
  // document, so the release still happens.
  xmldom::IXMLDOMNodePtr oldFragment;
  {
    TestNode node;
    node.InternalAppend(CNode::Element, "", "kept", "");
    // Taken while the wrapper is alive, because the probe has no fragment to give once the block
    // ends.
    oldFragment = xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment());
  }
  EXPECT_FALSE(ScratchProbe::Document());
  EXPECT_FALSE(ScratchProbe::Fragment());
  TestNode next;
  // The old fragment is still held, so its address cannot have been reused and the comparison is
  // meaningful.
  EXPECT_FALSE(SameNode(oldFragment, xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment())));
  xmldom::IXMLDOMDocument2Ptr oldDocument;
  ASSERT_GE(oldFragment->get_ownerDocument(oldDocument.Receive()), 0);
  EXPECT_FALSE(com::SameObject(oldDocument.get(), next.m_spOwnerDoc.get()));
  oldDocument = nullptr;
  // Just next's "tmp": nothing is carried over from the earlier fragment.
  EXPECT_EQ(ChildNodeCount(xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment())), 1);
  // The old fragment's element went with its wrapper.
  EXPECT_EQ(NodeXml(oldFragment), "");
}

TEST_F(ScratchDocumentTest, ChildrenBuiltUnderScratchNodesDoNotKeepTheDocument) {
  {
    TestNode node;
    node.InternalAppend(CNode::Element, "", "child", "text");
    node.InternalAppend(CNode::Attribute, "", "code", "1");
    // A bare DOM node, unlike a wrapper, does not keep the scratch document. Declared after node,
    // it is also released before node's destructor runs.
    const xmldom::IXMLDOMNodePtr held = node.InternalGetAt(CNode::Element, "", "child", 0);
    EXPECT_EQ(NodeName(held), "child");
  }
  EXPECT_FALSE(ScratchProbe::Document());
}

TEST_F(ScratchDocumentTest, CopiesAndChildWrappersHoldTheDocument) {
  auto node = std::make_unique<TestNode>();
  const TestNode copy(*node);
  // Wraps a child of the "tmp" element, so three wrappers now refer to the scratch document: the
  // original, its copy and this one.
  auto child = std::make_unique<TestNode>(*node, node->InternalAppend(CNode::Element, "", "c", ""));
  node.reset();
  EXPECT_TRUE(ScratchProbe::Document());
  // With the original and the child gone, the copy alone keeps the document, and its "tmp" can
  // still be read. The copy goes at the end of the test, which is what lets TearDown pass.
  child.reset();
  EXPECT_TRUE(ScratchProbe::Document());
  EXPECT_EQ(NodeName(copy.m_spNode), "tmp");
}

// The check must accept that there is no document at all, as after the last wrapper has already
// released it.
TEST_F(ScratchDocumentTest, CheckWithNothingHeldDoesNothing) {
  CDoc::CheckDocumentCounter();
  EXPECT_FALSE(ScratchProbe::Document());
  EXPECT_FALSE(ScratchProbe::Fragment());
}

// Once its content is in a real document and its wrapper refers there, a
// "tmp" element is held by nothing: it leaves the fragment. A held one stays.
TEST_F(ScratchDocumentTest, TmpElementLeavesTheFragmentOnceNothingHoldsIt) {
  xmldom::IXMLDOMDocument2Ptr target = ParseDocument("<root/>");
  TestNode root(target);
  TestNode held;
  TestNode scratch;
  scratch.InternalAppend(CNode::Element, "", "item", "v");
  EXPECT_EQ(ChildNodeCount(xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment())), 2);
  // Takes the content of scratch into the target and leaves scratch referring there, so the count
  // of "tmp" elements falls from 2 to 1 and the one left is held's.
  root.InternalAppendNode("", "copied", scratch, nullptr);
  EXPECT_EQ(ChildNodeCount(xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment())), 1);
  EXPECT_TRUE(SameNode(FirstChild(xmldom::IXMLDOMNodePtr(ScratchProbe::Fragment())), held.m_spNode));
  EXPECT_EQ(NodeXml(DocumentElement(target)), "<root><copied><item>v</item></copied></root>");
}

TEST_F(ScratchDocumentTest, TmpNameCounterStaysZero) {
  {
    std::vector<TestNode> nodes(3);
    nodes[0].InternalAppend(CNode::Element, "", "x", "");
  }
  // Read after three wrappers have come and gone: making several at once does not advance the
  // counter.
  EXPECT_EQ(ScratchProbe::TmpNameCounter(), 0);
}

}  // namespace
}  // namespace ostrel::testing
