// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <functional>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// Operations on a node that wraps no DOM node raise the DOM error exception
// with E_POINTER, never a CXmlException.
struct EmptyNodeCase {
  // Also becomes the last part of the test name, so it has to be unique in the list and made of
  // letters, digits and underscores.
  const char* label;
  std::function<void(TestNode&)> call;
};
// Found by argument-dependent lookup, so it has to stay in the namespace of EmptyNodeCase; it
// makes a failing case print its label in place of raw bytes.
void PrintTo(const EmptyNodeCase& c, std::ostream* os) { *os << c.label; }

class EmptyNodeTest : public ::testing::TestWithParam<EmptyNodeCase> {};

TEST_P(EmptyNodeTest, RaisesEPointer) {
  TestNode node;
  // A default-constructed node already wraps an element, so the pointer is cleared by hand. The
  // owner document stays set, which ties the error to the missing node alone.
  node.m_spNode = nullptr;
  EXPECT_EQ(ComErrorOf([&] { GetParam().call(node); }), com::E_POINTER);
}

using N = TestNode;

// Element and attribute variants, and index 0 and 1 for the selection, are listed separately so
// that each is checked by itself. GetNodeTextValue is static and gets a null pointer directly, so
// its case ignores the prepared node.
INSTANTIATE_TEST_SUITE_P(
    Operations, EmptyNodeTest,
    ::testing::Values(
        EmptyNodeCase{"GetNodeName", [](N& n) { n.GetNodeName(); }},
        EmptyNodeCase{"ToXMLString", [](N& n) { n.ToXMLString(); }},
        EmptyNodeCase{"GetNodeText", [](N& n) { n.GetNodeText(); }},
        EmptyNodeCase{"InternalGetElementValue", [](N& n) { n.InternalGetElementValue(); }},
        EmptyNodeCase{"InternalSetElementValue", [](N& n) { n.InternalSetElementValue("v"); }},
        EmptyNodeCase{"GetNodeTextValue", [](N&) { CNode::GetNodeTextValue(nullptr); }},
        EmptyNodeCase{"ChildCountElement", [](N& n) { n.ChildCountInternal(CNode::Element, "", "a"); }},
        EmptyNodeCase{"ChildCountElementNS",
                      [](N& n) { n.ChildCountInternal(CNode::Element, "urn:u", "a"); }},
        EmptyNodeCase{"ChildCountAttribute", [](N& n) { n.ChildCountInternal(CNode::Attribute, "", "a"); }},
        EmptyNodeCase{"HasChild", [](N& n) { n.InternalHasChild(CNode::Element, "", "a"); }},
        EmptyNodeCase{"GetAtElement", [](N& n) { n.InternalGetAt(CNode::Element, "", "a", 0); }},
        EmptyNodeCase{"GetAtAttribute", [](N& n) { n.InternalGetAt(CNode::Attribute, "", "a", 0); }},
        EmptyNodeCase{"GetFirstChild", [](N& n) { n.InternalGetFirstChild(CNode::Attribute, "", "a"); }},
        EmptyNodeCase{"Select", [](N& n) { n.InternalSelect("a", 0); }},
        EmptyNodeCase{"SelectAtIndex", [](N& n) { n.InternalSelect("a", 1); }},
        EmptyNodeCase{"AppendElement", [](N& n) { n.InternalAppend(CNode::Element, "", "a", "v"); }},
        EmptyNodeCase{"AppendAttribute", [](N& n) { n.InternalAppend(CNode::Attribute, "", "a", "v"); }},
        EmptyNodeCase{"InsertAt", [](N& n) { n.InternalInsertAt(CNode::Element, "", "a", 0, "v"); }},
        EmptyNodeCase{"ReplaceAtAttribute",
                      [](N& n) { n.InternalReplaceAt(CNode::Attribute, "", "a", 0, "v"); }},
        EmptyNodeCase{"RemoveAt", [](N& n) { n.InternalRemoveAt(CNode::Attribute, "", "a", 0); }},
        EmptyNodeCase{"Set", [](N& n) { n.InternalSet(CNode::Element, "", "a", "v"); }},
        EmptyNodeCase{"AppendNodeFromEmpty",
                      [](N& n) {
                        // The target here is a working node and the prepared empty one is the
                        // source; the next case swaps the roles, so a null on either side is
                        // covered.
                        TestNode target;
                        target.InternalAppendNode("", "a", n, nullptr);
                      }},
        EmptyNodeCase{"AppendNodeIntoEmpty",
                      [](N& n) {
                        TestNode source;
                        n.InternalAppendNode("", "a", source, nullptr);
                      }},
        EmptyNodeCase{"InsertNodeAtFromEmpty",
                      [](N& n) {
                        TestNode target;
                        target.InternalInsertNodeAt("", "a", 0, n);
                      }},
        EmptyNodeCase{"NamesMatch", [](N& n) { CNode::NamesMatch(n.m_spNode, "", "a"); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(EmptyDocumentTest, CreatingWithoutDocumentRaisesEPointer) {
  TestNode node;
  // The reverse of the cases above: the element is still there but the document that would create
  // new nodes is gone.
  node.m_spOwnerDoc = nullptr;
  for (const CNode::ENodeType kind : {CNode::Element, CNode::Attribute, CNode::Text}) {
    EXPECT_EQ(ComErrorOf([&] { node.CreateNode(kind, "", "a"); }), com::E_POINTER);
  }
  EXPECT_EQ(ComErrorOf([&] { node.InternalAppend(CNode::Element, "", "a", "v"); }), com::E_POINTER);
  // Reading the element works without the owner document, and the result shows that the failed
  // append left nothing behind.
  EXPECT_EQ(node.ToXMLString(), "<tmp/>");
}

TEST(EmptyPointerTest, CarriesNoErrorInformation) {
  TestNode node;
  node.m_spNode = nullptr;
  try {
    node.GetNodeName();
    // Reached only when nothing was thrown; without it the test would pass silently in that case.
    ADD_FAILURE() << "no exception";
  } catch (const com::_com_error& error) {
    EXPECT_EQ(error.Error(), com::E_POINTER);
    EXPECT_EQ(error.Description(), "");
    EXPECT_EQ(error.ErrorInfo(), nullptr);
  }
}

TEST(DomFailureTest, CarriesTheDomServicesErrorInformation) {
  TestNode node;
  try {
    // The unclosed bracket makes the expression invalid, so the failure comes from evaluating it
    // and not from an empty pointer.
    node.InternalSelect("a[", 0);
    ADD_FAILURE() << "no exception";
  } catch (const com::_com_error& error) {
    // Failing HRESULT values are negative, so this accepts whichever failure code the DOM reports;
    // the next check excludes E_POINTER.
    EXPECT_LT(error.Error(), 0);
    EXPECT_NE(error.Error(), com::E_POINTER);
    EXPECT_FALSE(error.Description().empty());
    com::IErrorInfo* info = error.ErrorInfo();
    // Has to stop the test on null, because the pointer is used right after. ErrorInfo hands out a
    // reference of its own, which the Release below gives back.
    ASSERT_NE(info, nullptr);
    info->Release();
  }
}

// An XML name cannot begin with a digit. Counting children fails on "1bad" just as appending does,
// instead of reporting 0, and the unchanged "<tmp/>" shows that neither call altered the node.
TEST(DomFailureTest, InvalidNameIsTheDomServicesFailureNotALibraryError) {
  TestNode node;
  EXPECT_LT(ComErrorOf([&] { node.InternalAppend(CNode::Element, "", "1bad", "v"); }), 0);
  EXPECT_LT(ComErrorOf([&] { node.ChildCountInternal(CNode::Element, "", "1bad"); }), 0);
  EXPECT_EQ(node.ToXMLString(), "<tmp/>");
}

}  // namespace
}  // namespace ostrel::testing
