// SPDX-License-Identifier: MIT
// The private tree moves: a fragment that lets go of what nothing holds,
// content moved instead of copied where nobody can tell the difference, and
// declarations written once where they are in scope.
#include <gtest/gtest.h>

#include "core_test_support.h"
#include "internal/xmldom/tree_moves.h"

namespace xmldom::testing {
namespace {

ITreeMoves* Moves(IXMLDOMNode* node) {
  void* moves = nullptr;
  EXPECT_EQ(node->QueryInterface(kTreeMovesIid, &moves), com::S_OK);
  return static_cast<ITreeMoves*>(moves);
}

std::int32_t ChildCount(IXMLDOMNode* node) {
  IXMLDOMNodeListPtr children;
  EXPECT_EQ(node->get_childNodes(children.Receive()), com::S_OK);
  std::int32_t length = -1;
  children->get_length(&length);
  return length;
}

IXMLDOMNodePtr Fragment(const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMDocumentFragmentPtr fragment;
  EXPECT_EQ(doc->createDocumentFragment(fragment.Receive()), com::S_OK);
  return IXMLDOMNodePtr(fragment);
}

TEST(ReleasingFragment, LetsGoOfChildrenNothingHolds) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMNodePtr fragment = Fragment(doc);
  IXMLDOMNodePtr kept = Append(fragment.get(), Element(doc, "kept").get());
  Append(fragment.get(), Element(doc, "dropped").get());  // held by no one after this line
  EXPECT_EQ(ChildCount(fragment.get()), 2);
  ASSERT_EQ(Moves(fragment.get())->releaseUnheldChildren(fragment.get()), com::S_OK);
  EXPECT_EQ(Xml(fragment.get()), "<kept/>");
  {
    IXMLDOMNodePtr inner = Append(kept.get(), Element(doc, "inner").get());
    kept = nullptr;
    EXPECT_EQ(ChildCount(fragment.get()), 1) << "a held node below keeps the child";
  }
  EXPECT_EQ(ChildCount(fragment.get()), 0);
  IXMLDOMNodePtr later = Append(fragment.get(), Element(doc, "later").get());
  EXPECT_EQ(Xml(fragment.get()), "<later/>");
}

// A releasing fragment no longer held goes with its last child, as any
// detached tree (the leak check of the sanitizer build sees it otherwise).
TEST(ReleasingFragment, GoesWithItsLastChildOnceItIsNotHeld) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMNodePtr fragment = Fragment(doc);
  ASSERT_EQ(Moves(fragment.get())->releaseUnheldChildren(fragment.get()), com::S_OK);
  IXMLDOMNodePtr child = Append(fragment.get(), Element(doc, "c").get());
  fragment = nullptr;
  IXMLDOMNodePtr parent;
  ASSERT_EQ(child->get_parentNode(parent.Receive()), com::S_OK);
  EXPECT_EQ(NodeName(parent.get()), "#document-fragment");
  parent = nullptr;
  child = nullptr;
}

// An ordinary fragment keeps its children, held or not.
TEST(ReleasingFragment, OthersKeepTheirChildren) {
  IXMLDOMDocument2Ptr doc = Parse("<r/>");
  IXMLDOMNodePtr fragment = Fragment(doc);
  Append(fragment.get(), Element(doc, "a").get());
  EXPECT_EQ(Xml(fragment.get()), "<a/>");
}

TEST(ContentMove, MovesWhatNobodyElseHolds) {
  IXMLDOMDocument2Ptr scratch = Parse("<scratch/>");
  IXMLDOMNodePtr fragment = Fragment(scratch);
  ASSERT_EQ(Moves(fragment.get())->releaseUnheldChildren(fragment.get()), com::S_OK);
  IXMLDOMNodePtr source = Append(fragment.get(), Element(scratch, "tmp").get());
  Append(source.get(), NsNode(scratch, NODE_ELEMENT, "p:a", "urn:a").get());
  IXMLDOMElementPtr(source)->setAttribute(B("id"), B("7"));
  IXMLDOMDocument2Ptr target = Parse("<root xmlns:p='urn:a'/>");
  IXMLDOMNodePtr element = NsNode(target, NODE_ELEMENT, "item", "");
  bool moved = false;
  ASSERT_EQ(Moves(source.get())->moveContentIfUnseen(source.get(), element.get(), &moved), com::S_OK);
  EXPECT_TRUE(moved);
  EXPECT_EQ(Xml(source.get()), "<tmp/>");
  Append(Root(target).get(), element.get());
  EXPECT_EQ(Xml(target.get()), "<root xmlns:p=\"urn:a\"><item id=\"7\"><p:a/></item></root>\n");
  source = nullptr;
  EXPECT_EQ(ChildCount(fragment.get()), 0);
}

// Each way a caller could tell a move from a copy leaves the source alone.
TEST(ContentMove, LeavesWhatSomeoneCouldSee) {
  IXMLDOMDocument2Ptr doc = Parse("<doc><in><x/></in></doc>");
  IXMLDOMNodePtr target = Element(doc, "t");
  const auto moved = [&](IXMLDOMNode* source) {
    bool result = true;
    EXPECT_EQ(Moves(source)->moveContentIfUnseen(source, target.get(), &result), com::S_OK);
    return result;
  };
  // In a document's tree.
  IXMLDOMNodePtr in = Select(doc.get(), "/doc/in");
  EXPECT_FALSE(moved(in.get()));
  // Held twice.
  IXMLDOMNodePtr detached = Element(doc, "d");
  Append(detached.get(), Element(doc, "c").get());
  IXMLDOMNodePtr second = detached;
  EXPECT_FALSE(moved(detached.get()));
  second = nullptr;
  // A node below it held.
  IXMLDOMNodePtr child = Select(detached.get(), "c");
  EXPECT_FALSE(moved(detached.get()));
  child = nullptr;
  // An explicit namespace declaration on it.
  IXMLDOMElementPtr declaring(detached);
  ASSERT_EQ(declaring->setAttribute(B("xmlns:q"), B("urn:q")), com::S_OK);
  EXPECT_FALSE(moved(detached.get()));
  ASSERT_EQ(declaring->removeAttribute(B("xmlns:q")), com::S_OK);
  declaring = nullptr;
  EXPECT_EQ(Xml(detached.get()), "<d><c/></d>");
  EXPECT_TRUE(moved(detached.get()));
  EXPECT_EQ(Xml(target.get()), "<t><c/></t>");
}

// An attribute whose prefix the target binds (or needs bound) to another URI
// cannot join it: a copy is refused as a conflict, so there is no move and
// the attribute keeps the declaration on its own element.
TEST(ContentMove, LeavesAttributesTheTargetCannotTake) {
  IXMLDOMDocument2Ptr doc = Parse("<doc/>");
  IXMLDOMNodePtr attribute = NsNode(doc, NODE_ATTRIBUTE, "p:a", "urn:a");
  ASSERT_EQ(attribute->put_text(B("1")), com::S_OK);
  IXMLDOMNodePtr source = Element(doc, "tmp");
  IXMLDOMAttributePtr replaced;
  ASSERT_TRUE(com::SUCCEEDED(
      IXMLDOMElementPtr(source)->setAttributeNode(IXMLDOMAttributePtr(attribute).get(), replaced.Receive())));
  attribute = nullptr;
  for (const char* declared : {"", " xmlns:p='urn:b'"}) {
    IXMLDOMDocument2Ptr target = Parse(std::string("<root") + declared + "/>");
    IXMLDOMNodePtr element = NsNode(target, NODE_ELEMENT, "p:item", "urn:b");
    bool moved = true;
    ASSERT_EQ(Moves(source.get())->moveContentIfUnseen(source.get(), element.get(), &moved), com::S_OK);
    EXPECT_FALSE(moved) << declared;
    EXPECT_EQ(Xml(source.get()), "<tmp xmlns:p=\"urn:a\" p:a=\"1\"/>");
  }
  // Bound otherwise only above the target: the target declares its own.
  IXMLDOMDocument2Ptr target = Parse("<root xmlns:p='urn:b'><p:in/></root>");
  IXMLDOMNodePtr element = Element(target, "item");
  bool moved = false;
  ASSERT_EQ(Moves(source.get())->moveContentIfUnseen(source.get(), element.get(), &moved), com::S_OK);
  EXPECT_TRUE(moved);
  source = nullptr;  // the element whose declaration the attribute had goes
  Append(Root(target).get(), element.get());
  EXPECT_EQ(Xml(target.get()), "<root xmlns:p=\"urn:b\"><p:in/><item xmlns:p=\"urn:a\" p:a=\"1\"/></root>\n");
}

struct TidyCase {
  const char* name;
  const char* document;
  const char* tidied;  // the document element after tidyDeclarations on it
};
void PrintTo(const TidyCase& c, std::ostream* os) { *os << c.name; }

class TidyDeclarations : public ::testing::TestWithParam<TidyCase> {};

TEST_P(TidyDeclarations, WritesEachDeclarationOnceWhereItIsInScope) {
  const IXMLDOMDocument2Ptr doc = Parse(GetParam().document);
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  ASSERT_EQ(Moves(root.get())->tidyDeclarations(root.get()), com::S_OK) << LastErrorDescription();
  EXPECT_EQ(Xml(root.get()), GetParam().tidied);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TidyDeclarations,
    ::testing::Values(
        TidyCase{"OnTheRootOnce", "<r><a xmlns:p='urn:p'><p:b/></a><c xmlns:p='urn:p' p:x='1'/></r>",
                 "<r xmlns:p=\"urn:p\"><a><p:b/></a><c p:x=\"1\"/></r>"},
        TidyCase{"RepeatingTheRoots", "<r xmlns:p='urn:p'><a xmlns:p='urn:p'><p:b/></a></r>",
                 "<r xmlns:p=\"urn:p\"><a><p:b/></a></r>"},
        TidyCase{"ADefaultNamespace", "<r xmlns='urn:d'><a xmlns='urn:d'/></r>",
                 "<r xmlns=\"urn:d\"><a/></r>"},
        // A prefix bound to two URIs stays where each is needed.
        TidyCase{"TwoUrisOfOnePrefix", "<r><a xmlns:p='urn:1'><p:b/></a><c xmlns:p='urn:2'><p:d/></c></r>",
                 "<r><a xmlns:p=\"urn:1\"><p:b/></a><c xmlns:p=\"urn:2\"><p:d/></c></r>"},
        TidyCase{"ARebindingBelow", "<r xmlns:p='urn:1'><a xmlns:p='urn:2'><b xmlns:p='urn:2'/></a></r>",
                 "<r xmlns:p=\"urn:1\"><a xmlns:p=\"urn:2\"><b/></a></r>"}),
    [](const auto& info) { return std::string(info.param.name); });

// A held element may have a declaration object standing for its
// declaration: that one stays.
TEST(TidyDeclarationsOfHeldElements, KeepTheirDeclarations) {
  const IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p'><a xmlns:p='urn:p'/></r>");
  IXMLDOMElementPtr root;
  ASSERT_EQ(doc->get_documentElement(root.Receive()), com::S_OK);
  IXMLDOMNodePtr held;
  ASSERT_EQ(root->get_firstChild(held.Receive()), com::S_OK);
  ASSERT_EQ(Moves(root.get())->tidyDeclarations(root.get()), com::S_OK);
  EXPECT_EQ(Xml(root.get()), "<r xmlns:p=\"urn:p\"><a xmlns:p=\"urn:p\"/></r>");
}

}  // namespace
}  // namespace xmldom::testing
