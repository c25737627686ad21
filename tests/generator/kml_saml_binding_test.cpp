// SPDX-License-Identifier: MIT
// The generated KML 2.2 and SAML 2.0 bindings where users meet the
// object-oriented side of XML Schema: substitution groups read, walked and
// built, abstract heads refused, wildcards with their namespace rules and
// elements of known types inside them, attribute wildcards, abstract types
// through xsi:type, nil, xml:lang, and the namespaces of the set on the root.
#include <gtest/gtest.h>

#include <string>

#include "kml.h"
#include "ostrel/binding/cast.h"
#include "saml.h"

namespace {

using ostrel::binding::As;
using ostrel::binding::Is;

// KML is the default namespace here, so content can name KML elements without a prefix; atom
// elements need theirs.
std::string Kml(const std::string& content) {
  return "<kml xmlns='http://www.opengis.net/kml/2.2' xmlns:atom='http://www.w3.org/2005/Atom'>" + content +
         "</kml>";
}

// The search resumes one character after each hit, so overlapping matches count: "aa" occurs twice
// in "aaa".
std::size_t Occurrences(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

TEST(KmlBinding, ASubstitutionGroupIsWalkedInDocumentOrderAsTheActualClasses) {
  kml::CKmlDoc doc;
  kml::KmlType root = doc.LoadKmlFromString(
      Kml("<Document><Folder><name>f</name></Folder><Placemark><name>p1</name><Point>"
          "<coordinates>1,2</coordinates></Point></Placemark><GroundOverlay><name>g</name></GroundOverlay>"
          "<Placemark><name>p2</name></Placemark></Document>"));
  // The getter returns the class of the group's head whatever element is present; As and Is then
  // look at the actual type.
  kml::AbstractFeatureType feature = root.GetAbstractFeatureGroup();
  std::optional<kml::DocumentType> document = As<kml::DocumentType>(feature);
  ASSERT_TRUE(document);
  EXPECT_FALSE(Is<kml::FolderType>(feature));
  // Only direct children count: the folder, two placemarks and the overlay make 4, while the Point
  // inside the first placemark belongs to that placemark.
  ASSERT_EQ(document->GetAbstractFeatureGroupCount(), 4);
  std::string walk;
  // The cursor converts to false once the last member has been passed, which ends the loop.
  for (auto cursor = document->GetFirstAbstractFeatureGroup(); cursor;
       cursor = document->GetNextAbstractFeatureGroup(cursor)) {
    kml::AbstractFeatureType each = document->GetAbstractFeatureGroupAtCursor(cursor);
    // Each member adds element name, type name and feature name, so the folder gives
    // "Folder:FolderType:f ". This shows that the actual class is known although the variable has
    // the head's type.
    walk +=
        each.ElementName().localName + ":" + std::string(each.ActualType().name) + ":" + each.GetName() + " ";
  }
  EXPECT_EQ(walk,
            "Folder:FolderType:f Placemark:PlacemarkType:p1 GroundOverlay:GroundOverlayType:g "
            "Placemark:PlacemarkType:p2 ");
  // The range walks the same elements as the same classes.
  std::string ranged;
  for (kml::AbstractFeatureType& each : document->AbstractFeatureGroup())
    ranged +=
        each.ElementName().localName + ":" + std::string(each.ActualType().name) + ":" + each.GetName() + " ";
  EXPECT_EQ(ranged, walk);
  kml::AbstractFeatureType second = document->GetAbstractFeatureGroupAt(1);
  // Index 1 is the placemark p1, counted over the whole group and not per element name. The
  // optional is dereferenced directly, so this relies on that order in the text above.
  kml::PlacemarkType placemark = *As<kml::PlacemarkType>(second);
  kml::AbstractGeometryType geometry = placemark.GetAbstractGeometryGroup();
  ASSERT_TRUE(Is<kml::PointType>(geometry));
  // List items are separated by white space, not by commas, so "1,2" is a single item.
  EXPECT_EQ(As<kml::PointType>(geometry)->GetCoordinates(), std::vector<std::string>{"1,2"});
}

TEST(KmlBinding, SubstitutesAreAddedInSchemaOrderAndTheRootDeclaresEachNamespaceOnce) {
  kml::KmlType root;
  // The template argument is an element, not a type: it settles both the tag that is written and
  // the class that is returned.
  kml::PlacemarkType placemark = root.AddNewAbstractFeatureGroup<kml::elements::Placemark>();
  kml::PointType point = placemark.AddNewAbstractGeometryGroup<kml::elements::Point>();
  point.AddCoordinates({"3,4"});
  placemark.AddName("late");  // <name> comes first in the schema
  // The author comes from the atom namespace, so its prefix is needed deep in the tree; the checks
  // below expect the declaration once, on the root, and not repeated here.
  placemark.AddNewAuthor().AddName("me");
  kml::CKmlDoc doc;
  doc.Validate(root);
  const std::string xml = doc.SaveToString(root);
  EXPECT_LT(xml.find("late"), xml.find("author")) << xml;
  EXPECT_LT(xml.find("author"), xml.find("Point")) << xml;
  EXPECT_EQ(Occurrences(xml, "xmlns:atom="), 1u) << xml;
  // Nothing built here uses xal, yet it is declared: the root carries the namespaces of the whole
  // schema set, not just those in use.
  EXPECT_EQ(Occurrences(xml, "xmlns:xal="), 1u) << xml;
  EXPECT_EQ(doc.LoadKmlFromString(xml).GetAbstractFeatureGroup().ActualType().name, "PlacemarkType");
}

TEST(KmlBinding, AbstractHeadsAndTypesAreNotAdded) {
  kml::KmlType root;
  // Naming the abstract head as the type to create is refused, since there is no concrete element
  // to write.
  EXPECT_THROW((void)root.AddNewAbstractFeatureGroup<kml::AbstractFeatureType>(), ostrel::CXmlException);
  kml::AbstractContainerType container;
  // An abstract type can be constructed as a scratch object; the refusal comes when it is added.
  EXPECT_THROW(root.AddAbstractFeatureGroup(container), ostrel::CXmlException);
  // Both refusals must happen before the tree changes, so no half-added feature remains.
  EXPECT_FALSE(root.HasAbstractFeatureGroup());
}

TEST(KmlBinding, AWildcardTakesOtherNamespacesAndItsKnownElementsReadAsTheirClasses) {
  kml::CKmlDoc doc;
  kml::KmlType root = doc.LoadKmlFromString(
      Kml("<Placemark><ExtendedData><Data name='d'><value>1</value></Data>"
          "<atom:author><atom:name>ann</atom:name></atom:author><x:y xmlns:x='urn:x'>z</x:y></ExtendedData>"
          "</Placemark>"));
  kml::AbstractFeatureType feature = root.GetAbstractFeatureGroup();
  kml::ExtendedDataType data = As<kml::PlacemarkType>(feature)->GetExtendedData();
  EXPECT_EQ(data.GetDataCount(), 1);
  ASSERT_EQ(data.GetAnyElementCount(), 2);  // <Data> is a member of its own
  // Wildcard elements have an index of their own, so index 0 is the atom author even though Data
  // precedes it in the text.
  ostrel::CAnyTypeNode author = data.GetAnyElementAt(0);
  ASSERT_TRUE(Is<atom::atomPersonConstruct>(author));
  EXPECT_EQ(As<atom::atomPersonConstruct>(author)->GetName(), "ann");
  ostrel::CAnyTypeNode other = data.GetAnyElementAt(1);
  EXPECT_FALSE(Is<atom::atomPersonConstruct>(other));
  EXPECT_EQ(other.GetNodeText(), "z");

  kml::ExtendedDataType built;
  // The wildcard excludes the schema's own namespace, so a KML name is refused. The count of 0
  // that follows shows that no element was left behind.
  EXPECT_THROW((void)built.AddNewAnyElement("http://www.opengis.net/kml/2.2", "name"), ostrel::CXmlException);
  EXPECT_EQ(built.GetAnyElementCount(), 0);
  built.AddNewAnyElement("urn:x", "y").AddTextNode(ostrel::CSchemaString(std::string("w")));
  EXPECT_EQ(built.GetAnyElementCount(), 1);
}

// The start tag is left open and the issuer is already in place, so callers append any statements
// and then "</saml:Assertion>".
const char* const kAssertionStart =
    "<saml:Assertion xmlns:saml='urn:oasis:names:tc:SAML:2.0:assertion' "
    "xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xmlns:xs='http://www.w3.org/2001/XMLSchema' "
    "Version='2.0' ID='a1' IssueInstant='2026-12-24T10:00:00Z'><saml:Issuer>idp</saml:Issuer>";

TEST(SamlBinding, AnAbstractTypeIsReadAsTheTypeItsXsiTypeNames) {
  saml2::CAssertionDoc doc;
  saml2::AssertionType assertion = doc.LoadAssertionFromString(
      std::string(kAssertionStart) +
      "<saml:Statement xsi:type='saml:AttributeStatementType'><saml:Attribute Name='mail'>"
      "<saml:AttributeValue xsi:type='xs:string'>a@b.c</saml:AttributeValue>"
      "<saml:AttributeValue xsi:nil='true'/></saml:Attribute></saml:Statement></saml:Assertion>");
  saml2::StatementAbstractType statement = assertion.GetStatement();
  // ActualType describes the type named by xsi:type, so it is concrete although the variable's
  // class is the abstract one.
  EXPECT_TRUE(statement.ActualType().abstract == false);
  std::optional<saml2::AttributeStatementType> attributes = As<saml2::AttributeStatementType>(statement);
  ASSERT_TRUE(attributes);
  saml2::AttributeType attribute = attributes->GetAttributeAt(0);
  EXPECT_EQ(attribute.GetName(), "mail");
  ASSERT_EQ(attribute.GetAttributeValueCount(), 2);
  EXPECT_FALSE(attribute.IsAttributeValueNilAt(0));
  EXPECT_EQ(attribute.GetAttributeValueAt(0).GetNodeText(), "a@b.c");
  // Nil is asked by index because each value carries its own: the first has text and the second is
  // nil.
  EXPECT_TRUE(attribute.IsAttributeValueNilAt(1));

  saml2::AssertionType built =
      doc.LoadAssertionFromString(std::string(kAssertionStart) + "</saml:Assertion>");
  // The statement's declared type is abstract, so the chosen type must be recorded in the
  // document; the xsi:type looked for below is what lets a reader recover it.
  saml2::AttributeStatementType added = built.AddNewStatement<saml2::AttributeStatementType>();
  added.AddNewAttribute().SetName("cn");
  const std::string xml = doc.SaveToString(built);
  // The search starts at the colon, which leaves the prefix bound to the XML Schema instance
  // namespace open.
  EXPECT_NE(xml.find(":type=\"saml:AttributeStatementType\""), std::string::npos) << xml;
  EXPECT_NO_THROW(doc.Validate(built));
}

TEST(SamlBinding, AnAttributeWildcardTakesOnlyTheNamespacesItNames) {
  md::CEntityDescriptorDoc doc;
  md::EntityDescriptorType entity = doc.LoadEntityDescriptorFromString(
      "<md:EntityDescriptor xmlns:md='urn:oasis:names:tc:SAML:2.0:metadata' xmlns:e='urn:e' "
      "entityID='https://idp' e:flag='on'/>");
  ASSERT_EQ(entity.GetAnyAttributeCount(), 1);  // entityID and the declarations are not the wildcard's
  const ostrel::binding::SAnyAttribute flag = entity.GetAnyAttributeAt(0);
  EXPECT_EQ(flag.namespaceURI + " " + flag.localName + " " + flag.value, "urn:e flag on");
  EXPECT_EQ(entity.GetAnyAttribute("urn:e", "flag"), "on");
  // A namespace the document has not declared so far is accepted, because the wildcard asks only
  // that it be a foreign one.
  entity.SetAnyAttribute("urn:f", "level", "2");
  EXPECT_TRUE(entity.HasAnyAttribute("urn:f", "level"));
  EXPECT_THROW(entity.SetAnyAttribute("urn:oasis:names:tc:SAML:2.0:metadata", "x", "1"),
               ostrel::CXmlException);
  EXPECT_THROW(entity.SetAnyAttribute("", "x", "1"), ostrel::CXmlException);  // ##other: none is no other
  // The loaded e:flag and the new level make 2; the two refused calls must add nothing.
  EXPECT_EQ(entity.GetAnyAttributeCount(), 2);
}

TEST(SamlBinding, XmlLangIsATypedMemberWrittenWithTheXmlPrefix) {
  md::OrganizationType organization;
  // The name refers to the node inside the organization, so what is set on it appears when the
  // organization is written out.
  md::localizedNameType name = organization.AddNewOrganizationName();
  name.SetLang("en");
  name.SetValue("Example");
  const std::string xml = organization.ToXMLString();
  EXPECT_NE(xml.find("xml:lang=\"en\""), std::string::npos) << xml;
  // The prefix xml is bound by the XML namespaces standard itself, so it needs no declaration.
  EXPECT_EQ(xml.find("xmlns:xml"), std::string::npos) << xml;
  EXPECT_EQ(name.GetLang(), "en");
}

}  // namespace
