// SPDX-License-Identifier: MIT
// CDoc::CheckValidity: the three outcomes with the reasons Validate raises,
// and schemas that cannot be read left out where their content is lax.
#include <gtest/gtest.h>

#include <string>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using EOutcome = CValidationResult::EOutcome;

// A main schema with lax extension points and documents that name an
// extension schema by a URL no catalog maps.
class DocValidityTest : public ::testing::Test {
 protected:
  // Writes main.xsd next to where Load puts its document, so the relative location "main.xsd"
  // resolves. The schema allows one optional integer item, then any number of elements from other
  // namespaces. These are lax: they are checked only if a declaration for them is found.
  DocValidityTest() {
    WriteFile(m_dir.Path("main.xsd"),
              "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema' targetNamespace='urn:main' "
              "elementFormDefault='qualified'><xs:element name='doc'><xs:complexType><xs:sequence>"
              "<xs:element name='item' type='xs:int' minOccurs='0'/>"
              "<xs:any namespace='##other' processContents='lax' minOccurs='0' maxOccurs='unbounded'/>"
              "</xs:sequence></xs:complexType></xs:element></xs:schema>");
    m_doc.SetRootElementName("urn:main", "doc");
  }

  // The document `body` inside <m:doc>, naming `schemas` (pairs), loaded from a file beside main.xsd.
  TestNode Load(const std::string& schemas, const std::string& body) {
    // Loading from a file gives the document a base location, against which relative schema names
    // are resolved. Each call overwrites the same doc.xml.
    const std::string path = m_dir.Path("doc.xml");
    WriteFile(path,
              "<m:doc xmlns:m='urn:main' xmlns:e='urn:ext' "
              "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:schemaLocation='" +
                  schemas + "'>" + body + "</m:doc>");
    xmldom::IXMLDOMDocument2Ptr document = m_doc.Load(path);
    return TestNode(document);
  }

  TempDir m_dir;
  TestDoc m_doc;
};

// Read as pairs of namespace and location: urn:main is found in main.xsd, and urn:ext at a URL
// that cannot be read.
constexpr const char* kWithExtension = "urn:main main.xsd urn:ext http://example.org/ext.xsd";

TEST_F(DocValidityTest, AValidDocumentIsValidWithNothingSkipped) {
  TestNode root = Load("urn:main main.xsd", "<m:item>1</m:item>");
  const CValidationResult result = m_doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::Valid);
  EXPECT_EQ(result.reason, "");
  EXPECT_TRUE(result.skippedSchemas.empty());
}

TEST_F(DocValidityTest, AnInvalidDocumentGivesTheReasonValidateRaises) {
  // "one" is not an xs:int, and the reason quotes the offending value.
  TestNode root = Load("urn:main main.xsd", "<m:item>one</m:item>");
  const CValidationResult result = m_doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::Invalid);
  EXPECT_NE(result.reason.find("'one'"), std::string::npos) << result.reason;
  // CheckValidity returns as data what Validate throws, so both have to give the same text for the
  // same root.
  EXPECT_EQ(result.reason, XmlErrorOf([&] { m_doc.Validate(root); }));
}

TEST_F(DocValidityTest, ASchemaThatCannotBeLoadedLeavesTheDocumentUnchecked) {
  // The item itself would be valid. Since missing.xsd is never written, nothing can be said about
  // the document, and the outcome must not be Invalid.
  TestNode root = Load("urn:main missing.xsd", "<m:item>1</m:item>");
  const CValidationResult result = m_doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::SchemaUnavailable);
  EXPECT_NE(result.reason.find("missing.xsd"), std::string::npos) << result.reason;
  EXPECT_EQ(result.reason, XmlErrorOf([&] { m_doc.Validate(root); }));
}

TEST_F(DocValidityTest, AnUnreadableExtensionSchemaFailsByDefault) {
  TestNode root = Load(kWithExtension, "<m:item>1</m:item><e:note>hi</e:note>");
  // Without the second argument an unreadable schema counts as a failure, even though the content
  // it describes is only lax.
  const CValidationResult result = m_doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, EOutcome::SchemaUnavailable);
  EXPECT_NE(result.reason.find("Cannot load the schema for namespace 'urn:ext'"), std::string::npos)
      << result.reason;
  EXPECT_NE(XmlErrorOf([&] { m_doc.Validate(root); }), "<none>");
}

TEST_F(DocValidityTest, SkippingLeavesOutAnUnreadableSchemaOfLaxContentAndNamesIt) {
  TestNode root = Load(kWithExtension, "<m:item>1</m:item><e:note>hi</e:note>");
  // The e:note element matches the lax wildcard, so it needs no declaration and its schema can be
  // left out. The item is still checked against main.xsd.
  const CValidationResult result = m_doc.CheckValidity(root, EUnreadableSchemas::SkipWhereLax);
  EXPECT_EQ(result.outcome, EOutcome::Valid) << result.reason;
  // An ASSERT, because the calls to front() below would be undefined on an empty list.
  ASSERT_EQ(result.skippedSchemas.size(), 1u);
  EXPECT_EQ(result.skippedSchemas.front().namespaceURI, "urn:ext");
  EXPECT_EQ(result.skippedSchemas.front().location, "http://example.org/ext.xsd");
}

TEST_F(DocValidityTest, SkippingStillFindsTheDocumentsOwnFaults) {
  // The fault is in an element that the readable main.xsd declares. Leaving out the extension
  // schema must not hide it behind a Valid outcome.
  TestNode root = Load(kWithExtension, "<m:item>one</m:item><e:note>hi</e:note>");
  const CValidationResult result = m_doc.CheckValidity(root, EUnreadableSchemas::SkipWhereLax);
  EXPECT_EQ(result.outcome, EOutcome::Invalid);
  EXPECT_NE(result.reason.find("'one'"), std::string::npos) << result.reason;
}

}  // namespace
}  // namespace ostrel::testing
