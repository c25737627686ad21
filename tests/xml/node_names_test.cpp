// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// The numbers beside the children are the indexes used by MatchCase::child. The pieces join
// without whitespace between the elements; a space there could become a text node and shift the
// indexes.
constexpr const char* kDocument =
    "<r xmlns:p='urn:u'>"
    "<item/>"                // 0: no namespace
    "<p:item/>"              // 1: urn:u, prefixed
    "<item xmlns='urn:u'/>"  // 2: urn:u, default namespace
    "<Item/>"                // 3: case differs
    "<item xmlns='urn:v'/>"  // 4: another namespace
    "text"                   // 5: text
    "</r>";

struct MatchCase {
  const char* label;
  int child;
  const char* uri;
  const char* name;
  // Expected results of the two functions are kept apart because they treat a prefix in the
  // requested name differently.
  bool namesMatch;
  bool compareChildName;
};
void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.label; }

class NameMatchTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(NameMatchTest, ComparesNamespaceURIAndLocalNameOnly) {
  const MatchCase& c = GetParam();
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(kDocument);
  TestNode root(document);
  const xmldom::IXMLDOMNodePtr child = ChildAt(root.m_spNode, c.child);
  EXPECT_EQ(CNode::NamesMatch(child, c.uri, c.name), c.namesMatch);
  EXPECT_EQ(root.CompareChildName(child, c.uri, c.name), c.compareChildName);
}

// NamesMatch compares the name as given, so "p:item" never equals the local name "item".
// CompareChildName first drops everything up to the first colon: "p:item", "q:item" and ":item"
// all become "item" and match, while "a:b:item" becomes "b:item" and does not. The prefix itself
// is not checked, but the namespace URI has to match in both. A text node matches neither an empty
// name nor "#text".
INSTANTIATE_TEST_SUITE_P(
    Cases, NameMatchTest,
    ::testing::Values(MatchCase{"NoNamespaceEmptyURI", 0, "", "item", true, true},
                      MatchCase{"NoNamespaceAgainstURI", 0, "urn:u", "item", false, false},
                      MatchCase{"PrefixedByURIAndLocalName", 1, "urn:u", "item", true, true},
                      MatchCase{"PrefixedAgainstPrefixedName", 1, "urn:u", "p:item", false, true},
                      MatchCase{"PrefixedAgainstOtherPrefix", 1, "urn:u", "q:item", false, true},
                      MatchCase{"PrefixedAgainstEmptyURI", 1, "", "item", false, false},
                      MatchCase{"DefaultNamespaceByURI", 2, "urn:u", "item", true, true},
                      MatchCase{"DefaultNamespaceAgainstEmptyURI", 2, "", "item", false, false},
                      MatchCase{"CaseDiffers", 3, "", "item", false, false},
                      MatchCase{"OtherNamespace", 4, "urn:u", "item", false, false},
                      MatchCase{"LeadingColonComparesTheRest", 0, "", ":item", false, true},
                      MatchCase{"OnlyTheFirstColonSplits", 0, "", "a:b:item", false, false},
                      MatchCase{"TextHasNoBaseName", 5, "", "", false, false},
                      MatchCase{"TextAgainstItsNodeName", 5, "", "#text", false, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(NameMatchEdgeTest, ProcessingInstructionMatchesByTargetWhateverItsType) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r><?item data?></r>");
  TestNode root(document);
  // The target "item" serves as the local name with no namespace, so a name match alone does not
  // prove that a child is an element.
  EXPECT_TRUE(CNode::NamesMatch(ChildAt(root.m_spNode, 0), "", "item"));
}

TEST(NameMatchEdgeTest, EmptyNodeRaisesEPointer) {
  TestNode node;
  EXPECT_EQ(ComErrorOf([] { CNode::NamesMatch(nullptr, "", "item"); }), com::E_POINTER);
  // The node making the call is a working one; the null child argument is what raises the error.
  EXPECT_EQ(ComErrorOf([&] { node.CompareChildName(nullptr, "", "item"); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
