// SPDX-License-Identifier: MIT
// Schema collections: documents validate against the schemas given to them
// from memory, whatever their hints name, wherever the program runs; hints
// for namespaces outside the collection still count.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ostrel/xmldom/schema_collection.h"

namespace {

namespace fs = std::filesystem;

using CollectionPtr = com::ComPtr<xmldom::IXMLDOMSchemaCollection>;

// urn:shop's order (a positive quantity, then lax content of any other
// namespace), importing urn:unit from a second document.
const xmldom::SSchemaDocument kShop{"binding:0/shop.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:shop" xmlns:u="urn:unit"
           elementFormDefault="qualified">
  <xs:import namespace="urn:unit" schemaLocation="binding:1/unit.xsd"/>
  <xs:element name="order"><xs:complexType><xs:sequence>
    <xs:element name="qty" type="xs:positiveInteger"/>
    <xs:element ref="u:unit" minOccurs="0"/>
    <xs:any namespace="##other" processContents="lax" minOccurs="0"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)"};
// The "binding:" locations are just keys that tie an import to a document held in memory, here the
// import in kShop; no file has these names. xs:NCName accepts "kg" but not "1 kg", which starts
// with a digit and holds a space.
const xmldom::SSchemaDocument kUnit{"binding:1/unit.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:unit">
  <xs:element name="unit" type="xs:NCName"/>
</xs:schema>)"};

// Names only kShop as the schema for urn:shop; kUnit is reached through kShop's import and so has
// to be among the documents. The last list holds the namespaces the collection reports, in that
// order.
CollectionPtr ShopCollection() {
  CollectionPtr collection;
  std::string failure;
  EXPECT_EQ(xmldom::CreateSchemaCollection({{"urn:shop", kShop.location}}, {kShop, kUnit},
                                           {"urn:shop", "urn:unit"}, collection.Receive(), failure),
            com::S_OK)
      << failure;
  return collection;
}

// The document `xml` with the collection as its schemas: the reason
// validate gives, empty when valid.
std::string Verdict(const std::string& xml, const CollectionPtr& collection) {
  xmldom::IXMLDOMDocument2Ptr document;
  EXPECT_EQ(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid,
                                        reinterpret_cast<void**>(document.Receive())),
            com::S_OK);
  bool loaded = false;
  // Turns each char into one UTF-16 unit, so the test documents have to be ASCII.
  std::u16string wide(xml.begin(), xml.end());
  EXPECT_EQ(document->loadXML(com::BString(wide), &loaded), com::S_OK);
  EXPECT_TRUE(loaded) << xml;
  EXPECT_EQ(document->putref_schemas(com::Variant(static_cast<com::IUnknown*>(collection.get()))), com::S_OK);
  xmldom::IXMLDOMParseErrorPtr error;
  // Accepts success codes other than S_OK, since the verdict is read from the error object and not
  // from the return value.
  EXPECT_TRUE(com::SUCCEEDED(document->validate(error.Receive())));
  com::BString reason;
  EXPECT_TRUE(com::SUCCEEDED(error->get_reason(&reason)));
  // Narrows each unit to a char, which is enough for finding ASCII names in the reason.
  return std::string(reason.view().begin(), reason.view().end());
}

class Collections : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep test programs running at the same time, and the tests
    // within one, out of each other's directories.
    m_directory =
        fs::temp_directory_path() / ("ostrel-collection-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(m_directory);
  }
  // GoogleTest calls this even after a fatal failure in the test body, so the directory does not
  // stay behind.
  void TearDown() override { fs::remove_all(m_directory); }

  // Returns the full path, which the tests put into hints and imports, so nothing depends on the
  // working directory.
  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = m_directory / name;
    std::ofstream(path) << text;
    return path.string();
  }

  fs::path m_directory;
};

TEST_F(Collections, ValidateAgainstTheirSchemasWhateverTheDocumentNames) {
  const CollectionPtr collection = ShopCollection();
  // Declares the same element as the collection but accepts any content. If the hint replaced or
  // loosened the collection's schema, the quantity -5 would pass; xs:positiveInteger has to refuse
  // it.
  const std::string loose = Write("loose.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:shop">
  <xs:element name="order"><xs:complexType><xs:sequence>
    <xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>
  </xs:sequence></xs:complexType></xs:element>
</xs:schema>)");
  const std::string hinted =
      "<order xmlns='urn:shop' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      "xsi:schemaLocation='urn:shop " +
      loose + "'><qty>-5</qty></order>";
  EXPECT_NE(Verdict(hinted, collection).find("qty"), std::string::npos);
  EXPECT_EQ(
      Verdict("<order xmlns='urn:shop'><qty>5</qty><unit xmlns='urn:unit'>kg</unit></order>", collection),
      "");
  // The unit is checked by the imported kUnit, so its refusal shows that the second document of
  // the collection is in force too.
  EXPECT_NE(
      Verdict("<order xmlns='urn:shop'><qty>5</qty><unit xmlns='urn:unit'>1 kg</unit></order>", collection)
          .find("unit"),
      std::string::npos);
}

TEST_F(Collections, JoinHintedSchemasOfOtherNamespaces) {
  const CollectionPtr collection = ShopCollection();
  const std::string note = Write("note.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:note">
  <xs:element name="note" type="xs:int"/>
</xs:schema>)");
  // Ends with </order> but has no start tag: the two documents below put different ones in front,
  // so the hint is their only difference.
  const std::string content = "<qty>5</qty><note xmlns='urn:note'>soon</note></order>";
  // Lax content of a namespace nobody names is not checked.
  EXPECT_EQ(Verdict("<order xmlns='urn:shop'>" + content, collection), "");
  const std::string hinted =
      "<order xmlns='urn:shop' xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' "
      "xsi:schemaLocation='urn:note " +
      note + "'>" + content;
  // With the hint there is a declaration for note, and lax content is checked once a declaration
  // is known: "soon" is not an xs:int.
  EXPECT_NE(Verdict(hinted, collection).find("note"), std::string::npos);
}

TEST(Collection, ListsItsNamespaces) {
  const CollectionPtr collection = ShopCollection();
  std::int32_t length = 0;
  ASSERT_EQ(collection->get_length(&length), com::S_OK);
  ASSERT_EQ(length, 2);
  com::BString uri;
  // Indexes start at 0, so with two namespaces 1 is the last and 2 is the first that must be
  // refused.
  ASSERT_EQ(collection->get_namespaceURI(1, &uri), com::S_OK);
  EXPECT_EQ(uri.view(), u"urn:unit");
  EXPECT_EQ(collection->get_namespaceURI(2, &uri), com::E_INVALIDARG);
}

TEST(Collection, ImportsTheXmlNamespaceWithoutNetwork) {
  // Both attributes are references into the XML namespace, so the schema compiles only if the
  // import was resolved. The refusal of 'kept' further down shows that the real value list of
  // xml:space is behind it.
  const xmldom::SSchemaDocument text{"binding:0/text.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:x">
  <xs:import namespace="http://www.w3.org/XML/1998/namespace" schemaLocation="http://www.w3.org/2001/xml.xsd"/>
  <xs:element name="text"><xs:complexType><xs:simpleContent><xs:extension base="xs:string">
    <xs:attribute ref="xml:lang"/><xs:attribute ref="xml:space"/>
  </xs:extension></xs:simpleContent></xs:complexType></xs:element>
</xs:schema>)"};
  CollectionPtr collection;
  std::string failure;
  ASSERT_EQ(xmldom::CreateSchemaCollection({{"urn:x", text.location}}, {text}, {"urn:x"},
                                           collection.Receive(), failure),
            com::S_OK)
      << failure;
  EXPECT_EQ(Verdict("<text xmlns='urn:x' xml:lang='fr' xml:space='preserve'>bonjour</text>", collection), "");
  EXPECT_NE(Verdict("<text xmlns='urn:x' xml:space='kept'>bonjour</text>", collection).find("space"),
            std::string::npos);
}

TEST_F(Collections, NeverReadFiles) {
  // The file exists and holds the right schema, so a refusal cannot come from a missing or broken
  // file, only from its not being one of the documents passed in.
  const std::string unit = Write("unit.xsd", kUnit.text);
  const xmldom::SSchemaDocument shop{"binding:0/shop.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:shop">
  <xs:import namespace="urn:unit" schemaLocation="file://)" + unit + R"("/>
</xs:schema>)"};
  CollectionPtr collection;
  std::string failure;
  // S_FALSE is a success code in COM, so a caller that tests only with SUCCEEDED would miss the
  // refusal; the collection stays null and the explanation is in failure.
  EXPECT_EQ(xmldom::CreateSchemaCollection({{"urn:shop", shop.location}}, {shop}, {"urn:shop"},
                                           collection.Receive(), failure),
            com::S_FALSE);
  EXPECT_FALSE(collection);
  EXPECT_NE(failure.find("unit.xsd', which is not one of its documents"), std::string::npos) << failure;
}

TEST(Collection, RefusesWhatDoesNotCompile) {
  // Well-formed XML whose element refers to a type that is declared nowhere, so it fails when the
  // schema is compiled and not when it is parsed.
  const xmldom::SSchemaDocument broken{"binding:0/broken.xsd", R"(
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="urn:b" xmlns:b="urn:b">
  <xs:element name="b" type="b:missingType"/>
</xs:schema>)"};
  CollectionPtr collection;
  std::string failure;
  EXPECT_EQ(xmldom::CreateSchemaCollection({{"urn:b", broken.location}}, {broken}, {"urn:b"},
                                           collection.Receive(), failure),
            com::S_FALSE);
  EXPECT_NE(failure.find("missingType"), std::string::npos) << failure;
}

TEST(Collection, IsTakenOnlyFromTheDomService) {
  xmldom::IXMLDOMDocument2Ptr document;
  ASSERT_EQ(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid,
                                        reinterpret_cast<void**>(document.Receive())),
            com::S_OK);
  // A document is a valid COM object but no schema collection, so it has to be refused by what it
  // is and not only when null.
  EXPECT_EQ(document->putref_schemas(com::Variant(static_cast<com::IUnknown*>(document.get()))),
            com::E_INVALIDARG);
  const CollectionPtr collection = ShopCollection();
  ASSERT_EQ(document->putref_schemas(com::Variant(static_cast<com::IUnknown*>(collection.get()))), com::S_OK);
  com::Variant held;
  ASSERT_EQ(document->get_schemas(&held), com::S_OK);
  // Compares object identity: the property gives back the collection that was set and not a copy.
  EXPECT_TRUE(com::SameObject(held.AsUnknown(), collection.get()));
  // An empty Variant takes the collection off again. held still contains it from the call before,
  // so the getter also has to overwrite the old value.
  ASSERT_EQ(document->putref_schemas(com::Variant()), com::S_OK);
  ASSERT_EQ(document->get_schemas(&held), com::S_OK);
  EXPECT_TRUE(held.IsEmpty());
}

}  // namespace
