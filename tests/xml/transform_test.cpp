// SPDX-License-Identifier: MIT
// CNode::Transform: the stylesheet is read from its location on every call,
// before the node is looked at.
#include <gtest/gtest.h>

#include <string>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

// Writes stylesheets into a temporary directory, runs Transform on a small parsed list or on an
// empty document, and compares the text or the error it gives. This helper wraps a template body
// so that it runs at the document root with text output: paths such as list/item start there, and
// the result holds no markup. Expected load errors come from ReasonForLoadingFile for the same
// path, so no parser wording is written into the tests.
std::string TextStylesheet(const std::string& body) {
  return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:output method='text'/><xsl:template match='/'>" +
         body + "</xsl:template></xsl:stylesheet>";
}

class TransformTest : public ::testing::Test {
 protected:
  TestDoc doc;
  TempDir dir;
  // Members are initialized in the order they are declared: doc must precede document, document
  // must precede root, and dir must precede stylesheet.
  xmldom::IXMLDOMDocument2Ptr document = doc.LoadFromString("<list><item>one</item><item>two</item></list>");
  TestNode root{document};
  std::string stylesheet = dir.Path("style.xsl");
};

TEST_F(TransformTest, GivesTheStylesheetsOutputAndLeavesTheTreeUnchanged) {
  WriteFile(stylesheet,
            TextStylesheet("<xsl:for-each select='list/item'>[<xsl:value-of select='.'/>]</xsl:for-each>"));
  // Serialized beforehand so that the comparison after the call shows any change to the tree.
  const std::string before = NodeXml(document);
  EXPECT_EQ(root.Transform(stylesheet), "[one][two]");
  EXPECT_EQ(NodeXml(document), before);
}

TEST_F(TransformTest, StylesheetChangedBetweenCallsShowsInTheSecondResult) {
  WriteFile(stylesheet, TextStylesheet("<xsl:text>first</xsl:text>"));
  EXPECT_EQ(root.Transform(stylesheet), "first");
  // Same path, new content: a stylesheet kept from the first call would give "first" again instead
  // of the count.
  WriteFile(stylesheet, TextStylesheet("<xsl:value-of select='count(list/item)'/>"));
  EXPECT_EQ(root.Transform(stylesheet), "2");
}

TEST_F(TransformTest, WhiteSpaceFollowsTheRulesOfXslt) {
  // Kept inside xsl:text, stripped between instructions.
  WriteFile(stylesheet,
            TextStylesheet("<xsl:for-each select='list/item'>\n  <xsl:value-of select='.'/>\n"
                           "  <xsl:text>&#10;</xsl:text><xsl:text> </xsl:text>\n</xsl:for-each>"));
  // Each item gives its value, then the line feed, then the space: "one\n " followed by "two\n ".
  // The indentation between the instructions adds nothing.
  EXPECT_EQ(root.Transform(stylesheet), "one\n two\n ");
}

TEST_F(TransformTest, MissingStylesheetRaisesTheReasonUnaltered) {
  const std::string missing = dir.Path("missing.xsl");
  EXPECT_EQ(XmlErrorOf([&] { root.Transform(missing); }), ReasonForLoadingFile(missing));
}

TEST_F(TransformTest, StylesheetThatDoesNotParseRaisesTheReasonUnaltered) {
  WriteFile(stylesheet, "<xsl:stylesheet");
  const std::string message = XmlErrorOf([&] { root.Transform(stylesheet); });
  EXPECT_EQ(message, ReasonForLoadingFile(stylesheet));
  // Two empty messages would also compare equal, so the reason must be shown to have text.
  EXPECT_NE(message, "");
}

class TransformEmptyNodeTest : public ::testing::Test {
 protected:
  xmldom::IXMLDOMDocument2Ptr empty = NewDomDocument();
  // The document has no element, so the wrapper has no node to transform.
  TestNode node{empty};
  TempDir dir;
};

TEST_F(TransformEmptyNodeTest, MissingStylesheetIsReportedBeforeTheMissingNode) {
  const std::string missing = dir.Path("missing.xsl");
  // Both the file and the node are missing here; the file's error is the one raised.
  EXPECT_EQ(XmlErrorOf([&] { node.Transform(missing); }), ReasonForLoadingFile(missing));
}

TEST_F(TransformEmptyNodeTest, LoadedStylesheetWithoutNodeRaisesPointerError) {
  const std::string stylesheet = dir.Path("style.xsl");
  WriteFile(stylesheet, TextStylesheet("<xsl:text>x</xsl:text>"));
  // With the stylesheet readable, the missing node is what remains, and it raises a COM error
  // rather than a CXmlException.
  EXPECT_EQ(ComErrorOf([&] { node.Transform(stylesheet); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
