// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// Checks how a node's name, text and markup read back through TestNode, for a scratch "tmp"
// element and for the document element of parsed input. Setting a value and reading it give plain
// text, while ToXMLString gives the markup, so escapes and comments show only there. The last two
// tests cover the code page: text that converts comes back byte for byte, and text that does not
// raises an error.
TEST(NodeValuesTest, FreshScratchNodeIsAnEmptyTmpElement) {
  TestNode node;
  EXPECT_EQ(node.GetNodeName(), "tmp");
  EXPECT_EQ(node.GetNodeText(), "");
  EXPECT_EQ(node.ToXMLString(), "<tmp/>");
  node.InternalAppend(CNode::Element, "", "a", "1");
  EXPECT_EQ(node.ToXMLString(), "<tmp><a>1</a></tmp>");
}

TEST(NodeValuesTest, MixedContentJoinsTheTextAndKeepsTheMarkup) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r>one <b>two</b> three<!--c--></r>");
  TestNode root(document);
  // The text is "one " + "two" + " three"; the comment's "c" adds nothing to it and shows only in
  // the markup below.
  EXPECT_EQ(root.GetNodeText(), "one two three");
  EXPECT_EQ(root.InternalGetElementValue(), "one two three");
  EXPECT_EQ(root.ToXMLString(), "<r>one <b>two</b> three<!--c--></r>");
}

TEST(NodeValuesTest, SetValueReplacesAllContent) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r a='1'>x<b>y</b><c/></r>");
  TestNode root(document);
  root.InternalSetElementValue("new & <value>");
  EXPECT_EQ(root.InternalGetElementValue(), "new & <value>");
  // The attribute is not content, so it survives, while "x", b and c are gone.
  EXPECT_EQ(root.ToXMLString(), "<r a=\"1\">new &amp; &lt;value&gt;</r>");
}

TEST(NodeValuesTest, PrefixedNameKeepsItsPrefixWhileMatchingIgnoresIt) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<p:r xmlns:p='urn:u'/>");
  TestNode root(document);
  EXPECT_EQ(root.GetNodeName(), "p:r");
  EXPECT_TRUE(CNode::NamesMatch(root.m_spNode, "urn:u", "r"));
}

TEST(NodeValuesTest, TextValueOfAnAttributeIsItsValue) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r code='42'/>");
  TestNode root(document);
  EXPECT_EQ(CNode::GetNodeTextValue(root.InternalGetAt(CNode::Attribute, "", "code", 0)), "42");
}

TEST(NodeValuesTest, ValuesPassUnalteredThroughTheCodePage) {
  TestNode node;
  const std::string value = "  caf\xC3\xA9 \xE2\x82\xAC\n";  // UTF-8: the C locale reads as UTF-8
  node.InternalSetElementValue(value);
  EXPECT_EQ(node.InternalGetElementValue(), value);
}

TEST(NodeValuesTest, TextThatIsNotValidInTheCodePageRaisesTheConversionError) {
  TestNode node;
  // The byte FF occurs in no UTF-8 sequence. The element is still empty afterwards, so a failed
  // set leaves nothing half written.
  EXPECT_EQ(ComErrorOf([&] { node.InternalSetElementValue("\xFF"); }), com::E_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(node.ToXMLString(), "<tmp/>");
}

}  // namespace
}  // namespace ostrel::testing
