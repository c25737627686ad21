// SPDX-License-Identifier: MIT
// CNode::Transform: the stylesheet is read from its location on every call,
// before the node is looked at.
#include <gtest/gtest.h>

#include <string>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

// Runs stylesheet files over a small document and checks the text that Transform returns, or the
// error it raises. TextStylesheet wraps a template body into a whole stylesheet with text output,
// so results compare as plain strings. TransformTest holds a list of two items and a path to which
// a test writes its stylesheet before the call. TransformEmptyNodeTest uses a document without
// content to show which error comes first.
std::string TextStylesheet(const std::string& body) {
  return "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform'>"
         "<xsl:output method='text'/><xsl:template match='/'>" +
         body + "</xsl:template></xsl:stylesheet>";
}

class TransformTest : public ::testing::Test {
 protected:
  // Members are initialized in the order declared: m_document needs m_doc, m_root needs
  // m_document, and m_stylesheet needs m_dir.
  TestDoc m_doc;
  TempDir m_dir;
  xmldom::IXMLDOMDocument2Ptr m_document =
      m_doc.LoadFromString("<list><item>one</item><item>two</item></list>");
  TestNode m_root{m_document};
  // Only a path; no file exists there until a test writes one.
  std::string m_stylesheet = m_dir.Path("style.xsl");
};

TEST_F(TransformTest, GivesTheStylesheetsOutputAndLeavesTheTreeUnchanged) {
  WriteFile(m_stylesheet,
            TextStylesheet("<xsl:for-each select='list/item'>[<xsl:value-of select='.'/>]</xsl:for-each>"));
  const std::string before = NodeXml(m_document);
  EXPECT_EQ(m_root.Transform(m_stylesheet), "[one][two]");
  EXPECT_EQ(NodeXml(m_document), before);
}

TEST_F(TransformTest, StylesheetChangedBetweenCallsShowsInTheSecondResult) {
  WriteFile(m_stylesheet, TextStylesheet("<xsl:text>first</xsl:text>"));
  EXPECT_EQ(m_root.Transform(m_stylesheet), "first");
  // Rewrites the same path, so a stylesheet kept from the first call would give "first" again.
  WriteFile(m_stylesheet, TextStylesheet("<xsl:value-of select='count(list/item)'/>"));
  EXPECT_EQ(m_root.Transform(m_stylesheet), "2");
}

TEST_F(TransformTest, WhiteSpaceFollowsTheRulesOfXslt) {
  // Kept inside xsl:text, stripped between instructions.
  WriteFile(m_stylesheet,
            TextStylesheet("<xsl:for-each select='list/item'>\n  <xsl:value-of select='.'/>\n"
                           "  <xsl:text>&#10;</xsl:text><xsl:text> </xsl:text>\n</xsl:for-each>"));
  // Each item gives its value, then the line feed and the space from the two xsl:text elements;
  // the indentation around them adds nothing.
  EXPECT_EQ(m_root.Transform(m_stylesheet), "one\n two\n ");
}

TEST_F(TransformTest, MissingStylesheetRaisesTheReasonUnaltered) {
  const std::string missing = m_dir.Path("missing.xsl");
  EXPECT_EQ(XmlErrorOf([&] { m_root.Transform(missing); }), ReasonForLoadingFile(missing));
}

TEST_F(TransformTest, StylesheetThatDoesNotParseRaisesTheReasonUnaltered) {
  WriteFile(m_stylesheet, "<xsl:stylesheet");
  const std::string message = XmlErrorOf([&] { m_root.Transform(m_stylesheet); });
  EXPECT_EQ(message, ReasonForLoadingFile(m_stylesheet));
  // The comparison above would also hold if both messages were empty.
  EXPECT_NE(message, "");
}

class TransformEmptyNodeTest : public ::testing::Test {
 protected:
  // Has no document element, so m_node has no node to transform.
  xmldom::IXMLDOMDocument2Ptr m_empty = NewDomDocument();
  TestNode m_node{m_empty};
  TempDir m_dir;
};

TEST_F(TransformEmptyNodeTest, MissingStylesheetIsReportedBeforeTheMissingNode) {
  const std::string missing = m_dir.Path("missing.xsl");
  EXPECT_EQ(XmlErrorOf([&] { m_node.Transform(missing); }), ReasonForLoadingFile(missing));
}

TEST_F(TransformEmptyNodeTest, LoadedStylesheetWithoutNodeRaisesPointerError) {
  const std::string stylesheet = m_dir.Path("style.xsl");
  WriteFile(stylesheet, TextStylesheet("<xsl:text>x</xsl:text>"));
  // The stylesheet loads this time, so the missing node is what fails, and as a COM error instead
  // of a CXmlException.
  EXPECT_EQ(ComErrorOf([&] { m_node.Transform(stylesheet); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
