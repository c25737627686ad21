// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// Exercises the operations that change a child chosen by name and index: insert, replace, remove,
// set, and the variants that move another wrapper's content in. A test first calls Load to parse
// its document and then works through root(). Elements are addressed by position among the
// matching children, while attributes have no position and follow rules of their own. The tests
// pin down which node a call returns, and what remains when it fails.
class PositionalTest : public ::testing::Test {
 protected:
  // Must run before root() is used, because m_root is empty until then. A further call replaces
  // both the document and the wrapper.
  void Load(const char* xml) {
    m_document = ParseDocument(xml);
    m_root = std::make_unique<TestNode>(m_document);
  }
  TestNode& root() { return *m_root; }

  xmldom::IXMLDOMDocument2Ptr m_document;
  std::unique_ptr<TestNode> m_root;
};

TEST_F(PositionalTest, InsertAtPlacesTheNewElementBeforeTheMatchAndReturnsIt) {
  Load("<r><b>1</b><c/><b>2</b></r>");
  // Index 1 counts b elements and not children, so the c in between is skipped. The new element
  // lands before the b holding 2, as child 2 of the root.
  const xmldom::IXMLDOMNodePtr inserted = root().InternalInsertAt(CNode::Element, "", "b", 1, "new");
  EXPECT_EQ(root().ToXMLString(), "<r><b>1</b><c/><b>new</b><b>2</b></r>");
  EXPECT_TRUE(SameNode(inserted, ChildAt(root().m_spNode, 2)));
}

// Two matches have indexes 0 and 1. Index 2 names no element to insert before, so it is an error
// and does not append at the end.
TEST_F(PositionalTest, InsertAtPastTheLastFailsAndLeavesTheTree) {
  Load("<r><b/><b/></r>");
  EXPECT_EQ(XmlErrorOf([&] { root().InternalInsertAt(CNode::Element, "", "b", 2, "v"); }),
            "Not found: b[position() = 3]");
  EXPECT_EQ(root().ToXMLString(), "<r><b/><b/></r>");
}

// Unlike InternalGetAt, which refuses an index above zero for attributes, inserting accepts 5. The
// call adds the attribute or overwrites a present one, and the Text kind is treated as an
// attribute too.
TEST_F(PositionalTest, InsertAtOfAnAttributeIgnoresTheIndex) {
  Load("<r code='old'/>");
  const xmldom::IXMLDOMNodePtr added = root().InternalInsertAt(CNode::Attribute, "", "extra", 5, "x");
  const xmldom::IXMLDOMNodePtr replaced = root().InternalInsertAt(CNode::Text, "", "code", 5, "new");
  EXPECT_EQ(AttributeValue(root().m_spNode, "extra"), "x");
  EXPECT_EQ(AttributeValue(root().m_spNode, "code"), "new");
  EXPECT_TRUE(SameNode(added, root().InternalGetAt(CNode::Attribute, "", "extra", 0)));
  EXPECT_TRUE(SameNode(replaced, root().InternalGetAt(CNode::Attribute, "", "code", 0)));
}

// A prefix written into the name names the new element only: the position
// counts the elements of the local name, whatever their prefix.
TEST_F(PositionalTest, APrefixInTheNameNamesOnlyTheNewElement) {
  Load("<r xmlns:q='urn:u'><q:b>1</q:b><q:b>2</q:b></r>");
  // Inserting before index 1 turns 1, 2 into 1, new, 2; replacing index 0 then gives first, new,
  // 2. Both new elements are written with q, the prefix in scope, and not with p.
  root().InternalInsertAt(CNode::Element, "urn:u", "p:b", 1, "new");
  root().InternalReplaceAt(CNode::Element, "urn:u", "p:b", 0, "first");
  EXPECT_EQ(root().ToXMLString(), "<r xmlns:q=\"urn:u\"><q:b>first</q:b><q:b>new</q:b><q:b>2</q:b></r>");
  TestNode moved;
  moved.InternalAppend(CNode::Element, "", "x", "");
  // Index 2 is now the element holding 2, so the moved element becomes child 2 and the count rises
  // from three to four.
  root().InternalInsertNodeAt("urn:u", "p:b", 2, moved);
  EXPECT_EQ(root().ChildCountInternal(CNode::Element, "urn:u", "b"), 4);
  EXPECT_TRUE(SameNode(moved.m_spNode, ChildAt(root().m_spNode, 2)));
}

TEST_F(PositionalTest, ReplaceAtReturnsTheOldDetachedElement) {
  Load("<r><b>1</b><b a='x'>2<i/></b><b>3</b></r>");
  // For an element the result is the one taken out, with its attributes and children intact and no
  // parent. The new element has to be fetched from the tree.
  const xmldom::IXMLDOMNodePtr old = root().InternalReplaceAt(CNode::Element, "", "b", 1, "new");
  EXPECT_EQ(root().ToXMLString(), "<r><b>1</b><b>new</b><b>3</b></r>");
  EXPECT_EQ(NodeXml(old), "<b a=\"x\">2<i/></b>");
  EXPECT_FALSE(Parent(old));
}

// An attribute is not swapped but given a new value, so the result is the same node as before, now
// holding "new".
TEST_F(PositionalTest, ReplaceAtOfAnAttributeChangesTheValueInPlace) {
  Load("<r code='old'/>");
  const xmldom::IXMLDOMNodePtr before = root().InternalGetAt(CNode::Attribute, "", "code", 0);
  const xmldom::IXMLDOMNodePtr changed = root().InternalReplaceAt(CNode::Attribute, "", "code", 0, "new");
  EXPECT_TRUE(SameNode(changed, before));
  EXPECT_EQ(AttributeValue(root().m_spNode, "code"), "new");
}

// Holds the operation as a function of the wrapper, so one test body can check unrelated calls
// against their messages.
struct FailureCase {
  const char* label;
  std::function<void(TestNode&)> call;
  const char* message;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.label; }

class PositionalFailureTest : public PositionalTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(PositionalFailureTest, RaisesTheLibraryErrorAndChangesNothing) {
  Load("<r code='1'><b>1</b><b>2</b></r>");
  // Compared after the failing call, to show that no operation removes or adds anything before it
  // finds its position missing.
  const std::string before = root().ToXMLString();
  EXPECT_EQ(XmlErrorOf([&] { GetParam().call(root()); }), GetParam().message);
  EXPECT_EQ(root().ToXMLString(), before);
}

using N = TestNode;

// Replacing a missing attribute reports a bare "Not found", without the name that InternalGetAt
// gives. The Comment row is handled as an attribute, and its index -1 passes the index check and
// fails on the name. Elements report the XPath position, index plus one.
INSTANTIATE_TEST_SUITE_P(
    Messages, PositionalFailureTest,
    ::testing::Values(
        FailureCase{"ReplaceAttributeIndexOne",
                    [](N& n) { n.InternalReplaceAt(CNode::Attribute, "", "code", 1, "v"); },
                    "Index must be zero"},
        FailureCase{"ReplaceMissingAttribute",
                    [](N& n) { n.InternalReplaceAt(CNode::Attribute, "", "none", 0, "v"); }, "Not found"},
        FailureCase{"ReplaceMissingNamespacedAttribute",
                    [](N& n) { n.InternalReplaceAt(CNode::Comment, "urn:u", "code", -1, "v"); }, "Not found"},
        FailureCase{"ReplaceElementPastTheLast",
                    [](N& n) { n.InternalReplaceAt(CNode::Element, "", "b", 2, "v"); },
                    "Not found: b[position() = 3]"},
        FailureCase{"RemoveElementPastTheLast", [](N& n) { n.InternalRemoveAt(CNode::Element, "", "b", 2); },
                    "Not found: b[position() = 3]"},
        FailureCase{"RemoveNamespacedElement",
                    [](N& n) { n.InternalRemoveAt(CNode::Element, "urn:u", "b", 0); },
                    "Not found: xml-ostrel:b[position() = 1]"},
        FailureCase{"InsertNamespacedElement",
                    [](N& n) { n.InternalInsertAt(CNode::Element, "urn:u", "b", 0, "v"); },
                    "Not found: xml-ostrel:b[position() = 1]"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PositionalTest, RemoveAtReturnsTheRemovedElement) {
  Load("<r><b>1</b>t<b>2</b></r>");
  // The text t between the two b elements is not counted, and it stays in place after the removal.
  const xmldom::IXMLDOMNodePtr removed = root().InternalRemoveAt(CNode::Element, "", "b", 1);
  EXPECT_EQ(root().ToXMLString(), "<r><b>1</b>t</r>");
  EXPECT_EQ(NodeXml(removed), "<b>2</b>");
}

TEST_F(PositionalTest, RemoveAtOfAnAttributeIgnoresTheIndex) {
  Load("<r code='1' p:code='2' xmlns:p='urn:u'/>");
  const std::string before = root().ToXMLString();
  // Removing an attribute that is absent gives an empty node and no error, in contrast to an
  // element position that does not exist.
  EXPECT_FALSE(root().InternalRemoveAt(CNode::Attribute, "", "none", 0));
  EXPECT_EQ(root().ToXMLString(), before);
  // Index 3 has no effect for an attribute. The empty URI selects the plain code, so p:code keeps
  // its value, and the removed node can still be read.
  const xmldom::IXMLDOMNodePtr removed = root().InternalRemoveAt(CNode::Attribute, "", "code", 3);
  ASSERT_TRUE(removed);
  EXPECT_EQ(CNode::GetNodeTextValue(removed), "1");
  EXPECT_EQ(AttributeValue(root().m_spNode, "code"), "<absent>");
  EXPECT_EQ(AttributeValue(root().m_spNode, "p:code"), "2");
}

TEST_F(PositionalTest, RemoveAtOfANamespacedAttributeTakesThatAttributeOnly) {
  Load("<r code='1' p:code='2' xmlns:p='urn:u'/>");
  const xmldom::IXMLDOMNodePtr removed = root().InternalRemoveAt(CNode::Attribute, "urn:u", "code", 0);
  ASSERT_TRUE(removed);
  EXPECT_EQ(CNode::GetNodeTextValue(removed), "2");
  EXPECT_EQ(AttributeValue(root().m_spNode, "code"), "1");
  EXPECT_EQ(root().ChildCountInternal(CNode::Attribute, "urn:u", "code"), 0);
  // The local name code is present, but not in urn:v, so nothing may be removed.
  EXPECT_FALSE(root().InternalRemoveAt(CNode::Attribute, "urn:v", "code", 0));
  EXPECT_EQ(AttributeValue(root().m_spNode, "code"), "1");
}

TEST_F(PositionalTest, SetAppendsWhenNoneMatches) {
  Load("<r><c/></r>");
  // With no match, the result is the new element. With a match, as in the next test, it is the old
  // one, so callers must not assume which they hold.
  const xmldom::IXMLDOMNodePtr added = root().InternalSet(CNode::Element, "", "b", "v");
  EXPECT_EQ(root().ToXMLString(), "<r><c/><b>v</b></r>");
  EXPECT_TRUE(SameNode(added, ChildAt(root().m_spNode, 1)));
}

// Just the first match is exchanged; the second b keeps its content. The old element comes back
// whole, including its attribute and the nested i.
TEST_F(PositionalTest, SetReplacesTheFirstMatchAndReturnsTheOldOne) {
  Load("<r><b a='1'>old<i/></b><b>keep</b></r>");
  const xmldom::IXMLDOMNodePtr old = root().InternalSet(CNode::Element, "", "b", "v");
  EXPECT_EQ(root().ToXMLString(), "<r><b>v</b><b>keep</b></r>");
  EXPECT_EQ(NodeXml(old), "<b a=\"1\">old<i/></b>");
}

TEST_F(PositionalTest, SetOfAnAttributeKeepsItsNode) {
  Load("<r code='old'/>");
  const xmldom::IXMLDOMNodePtr before = root().InternalGetAt(CNode::Attribute, "", "code", 0);
  // The node fetched beforehand must be the one returned, so references to the attribute stay
  // valid and see the new value.
  EXPECT_TRUE(SameNode(root().InternalSet(CNode::Attribute, "", "code", "new"), before));
  EXPECT_EQ(AttributeValue(root().m_spNode, "code"), "new");
  root().InternalSet(CNode::Attribute, "", "added", "1");
  EXPECT_EQ(AttributeValue(root().m_spNode, "added"), "1");
}

// Adds a second document whose root is moved into the first. The source element is kept apart from
// the wrapper, because a move binds the wrapper to the new element and the emptied source would
// otherwise be out of reach.
class NodeMoveTest : public PositionalTest {
 protected:
  void SetUp() override {
    Load("<r><b>1</b><b>2</b></r>");
    m_source = ParseDocument("<s code='7'><x>a</x>tail</s>");
    m_wrapper = std::make_unique<TestNode>(m_source);
    m_sourceElement = m_wrapper->m_spNode;
  }

  // Moving, unlike InternalAppendNode, takes attributes and children out of the source, so a bare
  // s remains. The wrapper's owner must then be the target document.
  void ExpectMovedAway() {
    EXPECT_EQ(NodeXml(m_sourceElement), "<s/>");
    EXPECT_EQ(m_wrapper->m_spOwnerDoc.get(), m_document.get());
  }

  xmldom::IXMLDOMDocument2Ptr m_source;
  std::unique_ptr<TestNode> m_wrapper;
  xmldom::IXMLDOMNodePtr m_sourceElement;
};

TEST_F(NodeMoveTest, InsertNodeAtMovesContentIntoTheInsertedElement) {
  // The wrapper's content goes into a new element b placed before index 1. The name s is not
  // carried over, and both the result and the wrapper refer to the new element.
  const xmldom::IXMLDOMNodePtr inserted = root().InternalInsertNodeAt("", "b", 1, *m_wrapper);
  EXPECT_EQ(root().ToXMLString(), "<r><b>1</b><b code=\"7\"><x>a</x>tail</b><b>2</b></r>");
  EXPECT_TRUE(SameNode(inserted, ChildAt(root().m_spNode, 1)));
  EXPECT_TRUE(SameNode(m_wrapper->m_spNode, inserted));
  ExpectMovedAway();
}

TEST_F(NodeMoveTest, ReplaceNodeAtReturnsTheReplacedElement) {
  // The result is the element that was replaced. The new one is reached through the wrapper, which
  // now stands at child 0.
  const xmldom::IXMLDOMNodePtr old = root().InternalReplaceNodeAt("", "b", 0, *m_wrapper);
  EXPECT_EQ(root().ToXMLString(), "<r><b code=\"7\"><x>a</x>tail</b><b>2</b></r>");
  EXPECT_EQ(NodeXml(old), "<b>1</b>");
  EXPECT_TRUE(SameNode(m_wrapper->m_spNode, ChildAt(root().m_spNode, 0)));
  ExpectMovedAway();
}

// The content moves into a new element before the position is looked up, and the failure does not
// undo that. The target tree is unchanged, the source is empty, and the content survives in a
// detached b held by the wrapper.
TEST_F(NodeMoveTest, MissingPositionFailsAfterTheContentHasMoved) {
  EXPECT_EQ(XmlErrorOf([&] { root().InternalReplaceNodeAt("", "b", 2, *m_wrapper); }),
            "Not found: b[position() = 3]");
  EXPECT_EQ(root().ToXMLString(), "<r><b>1</b><b>2</b></r>");
  EXPECT_EQ(NodeXml(m_wrapper->m_spNode), "<b code=\"7\"><x>a</x>tail</b>");
  EXPECT_FALSE(Parent(m_wrapper->m_spNode));
  ExpectMovedAway();
}

TEST_F(NodeMoveTest, MovesNamespaceDeclarationsWithTheirElements) {
  // Replaces the source that SetUp prepared; the target document and root() stay as they were.
  m_source = ParseDocument("<s xmlns:p='urn:p' p:code='1'><p:x/></s>");
  m_wrapper = std::make_unique<TestNode>(m_source);
  root().InternalInsertNodeAt("", "b", 0, *m_wrapper);
  const xmldom::IXMLDOMNodePtr moved = m_wrapper->m_spNode;
  // These lookups go by URI, so they succeed only if x and p:code are still in urn:p after the
  // move. The declaration itself must have come along as an attribute.
  EXPECT_EQ(m_wrapper->ChildCountInternal(CNode::Element, "urn:p", "x"), 1);
  EXPECT_EQ(m_wrapper->ChildCountInternal(CNode::Attribute, "urn:p", "code"), 1);
  EXPECT_EQ(AttributeValue(moved, "xmlns:p"), "urn:p");
}

// A scratch wrapper starts in a document other than the target. The move drops its name tmp in
// favour of b and makes the target document its owner.
TEST_F(NodeMoveTest, ScratchNodeMovesIntoTheTree) {
  TestNode scratch;
  scratch.InternalAppend(CNode::Element, "", "leaf", "v");
  root().InternalInsertNodeAt("", "b", 0, scratch);
  EXPECT_EQ(root().ToXMLString(), "<r><b><leaf>v</leaf></b><b>1</b><b>2</b></r>");
  EXPECT_EQ(scratch.m_spOwnerDoc.get(), m_document.get());
}

}  // namespace
}  // namespace ostrel::testing
