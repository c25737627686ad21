// SPDX-License-Identifier: MIT
// Saving, serialising and validating finalized documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using xmldom::IXMLDOMDocument2Ptr;
using xmldom::IXMLDOMNodePtr;

// Checks how CDoc writes and validates a tree through Save, SaveToString and Validate. The fixture
// tests start from a scratch tree in m_root, which m_doc turns into the `note` root when it
// finalizes it; output is then compared as raw bytes, as a string or as a reloaded DOM tree. The
// last test starts from a loaded document and hands in a node two levels below the root, to show
// that the whole document is still written.
class DocSavingTest : public ::testing::Test {
 protected:
  // Google Test constructs a new fixture for each test, so settings changed on m_doc and children
  // added to m_root do not carry over. The finished content is <to>Ann</to><priority>2</priority>
  // inside note.
  DocSavingTest() {
    m_doc.SetRootElementName("", "note");
    m_root.InternalAppend(CNode::Element, "", "to", "Ann");
    m_root.InternalAppend(CNode::Element, "", "priority", "2");
  }

  TestDoc m_doc;
  TestNode m_root;
  TempDir m_dir;
};

TEST_F(DocSavingTest, SaveOfAScratchRootWritesTheDeclarationAndXmlnsXsi) {
  const std::string path = m_dir.Path("note.xml");
  m_doc.Save(path, m_root);

  EXPECT_TRUE(ReadFile(path).starts_with("<?xml version='1.0' encoding='UTF-8'?>")) << ReadFile(path);
  IXMLDOMDocument2Ptr saved = m_doc.Load(path);
  // The XML declaration is itself the first child of the document, a processing instruction named
  // "xml". The root therefore has to be reached through TestNode, not with FirstChild.
  EXPECT_EQ(NodeName(FirstChild(saved)), "xml");
  TestNode savedRoot(saved);
  EXPECT_EQ(NodeName(savedRoot.GetDOMNode()), "note");
  EXPECT_EQ(AttributesOf(savedRoot.GetDOMNode()), (Attributes{{"xmlns:xsi", std::string(kXsiNamespace)}}));
  // The value of an element joins the text below it, so "Ann" and "2" read back as "Ann2".
  EXPECT_EQ(savedRoot.InternalGetElementValue(), "Ann2");
}

TEST_F(DocSavingTest, DeclaredEncodingIsTheEncodingOfTheSavedFile) {
  m_doc.SetEncoding("ISO-8859-1");
  // Values go in as UTF-8 whatever the output encoding is. The two bytes C3 A9 have to become the
  // single byte E9 in the Latin-1 file and two bytes again after loading.
  m_root.InternalAppend(CNode::Element, "", "from", "Jos\xC3\xA9");
  const std::string path = m_dir.Path("latin1.xml");
  m_doc.Save(path, m_root);

  const std::string bytes = ReadFile(path);
  EXPECT_TRUE(bytes.starts_with("<?xml version='1.0' encoding='ISO-8859-1'?>")) << bytes;
  EXPECT_NE(bytes.find("<from>Jos\xE9</from>"), std::string::npos) << bytes;
  IXMLDOMDocument2Ptr saved = m_doc.Load(path);
  TestNode savedRoot(saved);
  EXPECT_EQ(savedRoot.InternalGetElementValue(), "Ann2Jos\xC3\xA9");
}

// The document class's layout goes with each save: indented where asked,
// the tree's own text again where not, for the file and the string alike.
TEST_F(DocSavingTest, SetIndentLaysOutWhatSaveAndSaveToStringWrite) {
  m_doc.SetIndent(true);
  const std::string indented = m_doc.SaveToString(m_root);
  EXPECT_NE(indented.find("\n  <to>Ann</to>\n  <priority>2</priority>\n</note>"), std::string::npos) << indented;
  const std::string path = m_dir.Path("indented.xml");
  m_doc.Save(path, m_root);
  EXPECT_NE(ReadFile(path).find("\n  <to>Ann</to>\n"), std::string::npos) << ReadFile(path);
  // The tree has already been written twice with indentation. The plain text proves that those
  // saves left no whitespace nodes behind in it.
  m_doc.SetIndent(false);
  const std::string plain = m_doc.SaveToString(m_root);
  EXPECT_NE(plain.find("><to>Ann</to><priority>2</priority></note>"), std::string::npos) << plain;
  // Another class's setting is its own.
  TestDoc other;
  other.SetRootElementName("", "note");
  other.SetIndent(true);
  // The same root goes through a second document class right after a plain save, so the
  // indentation can only come from the setting in `other`.
  EXPECT_EQ(other.SaveToString(m_root), indented);
}

TEST_F(DocSavingTest, SaveWithoutRootElementNameRaisesAndWritesNoFile) {
  m_doc.SetRootElementName("", "");
  const std::string path = m_dir.Path("never.xml");
  EXPECT_EQ(XmlErrorOf([&] { m_doc.Save(path, m_root); }), "Call SetRootElementName first");
  // The missing name has to be noticed before the file is opened; otherwise an empty file would
  // remain after the error.
  EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DocSavingTest, SaveToStringTwiceGivesTheSameTextFromOneDocument) {
  const std::string first = m_doc.SaveToString(m_root);
  // Taken after the first call, which finalizes the root. A second call that built another
  // document would show up as a different object here.
  const IXMLDOMDocument2Ptr document = m_root.m_spOwnerDoc;
  const std::string second = m_doc.SaveToString(m_root);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(com::SameObject(m_root.m_spOwnerDoc.get(), document.get()));
  EXPECT_EQ(first, NodeXml(document));
  EXPECT_NE(first.find("<to>Ann</to><priority>2</priority>"), std::string::npos) << first;
}

TEST_F(DocSavingTest, SavedFileAndStringHoldTheSameDocument) {
  const std::string path = m_dir.Path("same.xml");
  m_doc.Save(path, m_root);
  const std::string text = m_doc.SaveToString(m_root);
  IXMLDOMDocument2Ptr fromFile = m_doc.Load(path);
  IXMLDOMDocument2Ptr fromText = m_doc.LoadFromString(text);
  EXPECT_EQ(NodeXml(fromFile), NodeXml(fromText));
}

TEST_F(DocSavingTest, DtdLocationLeavesTheOutputUnchanged) {
  // The same content is built in a tree of its own, so each class finalizes a fresh root and the
  // DTD location is the only difference between the two outputs.
  TestDoc withDtd;
  withDtd.SetRootElementName("", "note");
  withDtd.SetDTDLocation("note.dtd");
  TestNode other;
  other.InternalAppend(CNode::Element, "", "to", "Ann");
  other.InternalAppend(CNode::Element, "", "priority", "2");
  EXPECT_EQ(withDtd.SaveToString(other), m_doc.SaveToString(m_root));
}

TEST_F(DocSavingTest, ValidDocumentValidates) {
  m_doc.SetSchemaLocation(TestData("note.xsd").string());
  EXPECT_NO_THROW(m_doc.Validate(m_root));
}

TEST_F(DocSavingTest, InvalidDocumentRaisesTheReasonUnchangedAndKeepsTheFinalization) {
  m_root.InternalAppend(CNode::Element, "", "unexpected", "x");
  m_doc.SetSchemaLocation(TestData("note.xsd").string());

  // Validate has to run first, because it finalizes the root. The owner document is then validated
  // directly to obtain the reason that the exception should carry word for word.
  const std::string message = XmlErrorOf([&] { m_doc.Validate(m_root); });

  xmldom::IXMLDOMParseErrorPtr error;
  // An invalid document is reported through the error object together with a non-negative result
  // code, so the check is for success in general and not for S_OK.
  ASSERT_GE(m_root.m_spOwnerDoc->validate(error.Receive()), 0);
  com::BString reason;
  ASSERT_GE(error->get_reason(&reason), 0);
  EXPECT_EQ(message, Utf8(reason));
  EXPECT_NE(message, "");
  EXPECT_TRUE(SameNode(DocumentElement(m_root.m_spOwnerDoc), m_root.GetDOMNode()));
}

TEST_F(DocSavingTest, DocumentWithoutSchemaIsNotValid) {
  EXPECT_NE(XmlErrorOf([&] { m_doc.Validate(m_root); }), "<none>");
}

TEST(DocSavingLoadedTest, OperationsOnADeepNodeActOnTheWholeDocument) {
  TestDoc doc;
  TempDir dir;
  IXMLDOMDocument2Ptr document = doc.LoadFromString("<root><a><b>text</b></a></root>");
  TestNode root(document);
  // The two FirstChild calls step from root to a and from a to b, so `deep` wraps the b element.
  TestNode deep(root, FirstChild(FirstChild(root.GetDOMNode())));
  doc.SetSchemaLocation("deep.xsd");

  const std::string text = doc.SaveToString(deep);
  IXMLDOMDocument2Ptr reparsed = doc.LoadFromString(text);
  EXPECT_EQ(NodeXml(DocumentElement(reparsed)), NodeXml(root.GetDOMNode()));
  // The schema location goes on the node that was passed in, not on the document's root element.
  // No root namespace is set, so it takes the form without a namespace.
  EXPECT_EQ(AttributesOf(deep.GetDOMNode()), (Attributes{{"xsi:noNamespaceSchemaLocation", "deep.xsd"}}));
  EXPECT_TRUE(AttributesOf(root.GetDOMNode()).empty());

  const std::string path = dir.Path("deep.xml");
  doc.Save(path, deep);
  EXPECT_EQ(NodeXml(doc.Load(path)), NodeXml(document));
  EXPECT_NE(XmlErrorOf([&] { doc.Validate(deep); }), "<none>");
}

}  // namespace
}  // namespace ostrel::testing
