// SPDX-License-Identifier: MIT
// The document object's root settings, copies and namespace declarations.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "doc_test_support.h"

namespace ostrel::testing {
namespace {

using Settings = std::vector<std::string>;

// Checks the five strings that a TestDoc keeps, read through Settings() in the order encoding,
// root element name, namespace, schema location, DTD location. The indexes and expected lists
// depend on that order. Setters, copies and assignments are followed by a comparison of the full
// list, so a change to a neighbouring member shows too. The last two tests turn to
// DeclareNamespace, which changes the DOM document and not these strings.
TEST(DocSettingsTest, DefaultDocumentHasFiveEmptySettings) {
  const TestDoc doc;
  EXPECT_EQ(doc.Settings(), Settings(5, ""));
}

struct SetterCase {
  const char* name;
  std::function<void(TestDoc&, const std::string&)> set;
  // Must agree with the order in which TestDoc::Settings lists the members.
  std::size_t member;  // index in member order
};
void PrintTo(const SetterCase& c, std::ostream* os) { *os << c.name; }

class DocSetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(DocSetterTest, SetsOnlyItsOwnMemberAndEmptyClearsIt) {
  TestDoc doc;
  GetParam().set(doc, "value");
  // For DTDLocation, member 4, the expected list is four empty strings followed by "value".
  Settings expected(5, "");
  expected[GetParam().member] = "value";
  EXPECT_EQ(doc.Settings(), expected);

  // A second call must replace the first value, not add to it.
  GetParam().set(doc, "replaced");
  expected[GetParam().member] = "replaced";
  EXPECT_EQ(doc.Settings(), expected);

  GetParam().set(doc, "");
  EXPECT_EQ(doc.Settings(), Settings(5, ""));
}

// SetRootElementName is not in this list because it fills two members, 1 and 2, in one call; it
// has its own test.
INSTANTIATE_TEST_SUITE_P(
    Setters, DocSetterTest,
    ::testing::Values(
        SetterCase{"Encoding", [](TestDoc& d, const std::string& v) { d.SetEncoding(v); }, 0},
        SetterCase{"SchemaLocation", [](TestDoc& d, const std::string& v) { d.SetSchemaLocation(v); }, 3},
        SetterCase{"DTDLocation", [](TestDoc& d, const std::string& v) { d.SetDTDLocation(v); }, 4}),
    [](const ::testing::TestParamInfo<SetterCase>& info) { return info.param.name; });

TEST(DocSettingsTest, SetRootElementNameTakesTheNamespaceFirstAndTheNameSecond) {
  TestDoc doc;
  doc.SetRootElementName("urn:ns", "root");
  // The arguments come in the reverse of member order: "urn:ns" is passed first but stands third
  // in the list.
  EXPECT_EQ(doc.Settings(), (Settings{"", "root", "urn:ns", "", ""}));
  // An empty namespace erases the earlier one.
  doc.SetRootElementName("", "other");
  EXPECT_EQ(doc.Settings(), (Settings{"", "other", "", "", ""}));
}

// All five values differ and none is empty, so a member that is lost or swapped in a copy is
// noticed.
TestDoc FullySetDoc() {
  TestDoc doc;
  doc.SetEncoding("ISO-8859-1");
  doc.SetRootElementName("urn:ns", "root");
  doc.SetSchemaLocation("root.xsd");
  doc.SetDTDLocation("root.dtd");
  return doc;
}

// Has to be kept in step with FullySetDoc.
const Settings kFullSettings{"ISO-8859-1", "root", "urn:ns", "root.xsd", "root.dtd"};

TEST(DocSettingsTest, CopyCarriesAllFiveSettingsAndIsIndependent) {
  TestDoc original = FullySetDoc();
  TestDoc copy(original);
  EXPECT_EQ(copy.Settings(), kFullSettings);

  // Each side changes a different member, which shows independence in both directions.
  copy.SetDTDLocation("changed.dtd");
  original.SetEncoding("UTF-16");
  EXPECT_EQ(original.Settings(), (Settings{"UTF-16", "root", "urn:ns", "root.xsd", "root.dtd"}));
  EXPECT_EQ(copy.Settings(), (Settings{"ISO-8859-1", "root", "urn:ns", "root.xsd", "changed.dtd"}));
}

TEST(DocSettingsTest, AssignmentCarriesAllFiveSettingsAndReturnsTheObject) {
  const TestDoc source = FullySetDoc();
  TestDoc target;
  // The target starts with values of its own, so assignment has to overwrite and not just fill
  // gaps.
  target.SetRootElementName("urn:old", "old");
  TestDoc& result = (target = source);
  EXPECT_EQ(&result, &target);
  EXPECT_EQ(target.Settings(), kFullSettings);
}

TEST(DocSettingsTest, SelfAssignmentLeavesTheSettings) {
  TestDoc doc = FullySetDoc();
  // Going through a reference avoids the compiler warning that a plain self-assignment can give.
  TestDoc& alias = doc;
  doc = alias;
  EXPECT_EQ(doc.Settings(), kFullSettings);
}

TEST(DocSettingsTest, DeclareNamespaceActsOnTheDocumentElementOfTheNodesDocument) {
  TestDoc doc;
  xmldom::IXMLDOMDocument2Ptr document = doc.LoadFromString("<root><a><b/></a></root>");
  TestNode root(document);
  TestNode deep(root, ChildAt(ChildAt(root.GetDOMNode(), 0), 0));

  doc.DeclareNamespace(deep, "p", "urn:p");

  // The declaration goes to the document element although the node passed in was b, two levels
  // below.
  EXPECT_EQ(AttributesOf(root.GetDOMNode()), (Attributes{{"xmlns:p", "urn:p"}}));
  EXPECT_TRUE(AttributesOf(deep.GetDOMNode()).empty());
  EXPECT_EQ(doc.Settings(), Settings(5, ""));
}

TEST(DocSettingsTest, DeclareNamespaceOnAScratchNodeWithoutDocumentElementRaisesPointerError) {
  TestDoc doc;
  TestNode scratch;
  // A new scratch node has no document element to carry the declaration, and this must surface as
  // a COM error.
  EXPECT_EQ(ComErrorOf([&] { doc.DeclareNamespace(scratch, "p", "urn:p"); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
