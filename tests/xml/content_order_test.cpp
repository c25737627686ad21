// SPDX-License-Identifier: MIT
// Adding in the order of a content model, and walks over several members.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// sequence(a, b, choice(c1, c2)*, d) with d of another namespace; e is no member.
constexpr std::array<CNode::SContentMember, 5> kModel = {{
    {"", "a", 0},
    {"", "b", 1},
    {"", "c1", 2},
    {"", "c2", 2},
    {"urn:d", "d", 3},
}};

// start and expected hold the children of r before and after the call. The test adds the r element
// around both, and that element binds the prefix o to urn:d, so rows can write o:d.
struct OrderCase {
  const char* name;
  const char* start;  // content of <r>
  const char* add;    // local name of a member of kModel
  const char* expected;
};
// GoogleTest finds this overload by argument-dependent lookup and prints the parameter with it, so
// a failure shows the row's name instead of raw bytes.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

// The first entry with the name wins, which is unambiguous for kModel because its names differ. c1
// and c2 both give 2, as the members of one choice share a rank; a name outside the model gives
// -1.
int RankOf(std::string_view name) {
  for (const CNode::SContentMember& member : kModel) {
    if (member.localName == name) return member.rank;
  }
  return -1;
}

// Gives urn:d for d and an empty string for the other members. An unknown name gives an empty
// string too, so the result cannot tell whether a name is in the model.
std::string NamespaceOf(std::string_view name) {
  for (const CNode::SContentMember& member : kModel) {
    if (member.localName == name) return std::string(member.namespaceURI);
  }
  return {};
}

class AddInOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(AddInOrder, PlacesTheElementAfterItsOwnAndEarlierMembers) {
  const OrderCase& c = GetParam();
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(std::string("<r xmlns:o='urn:d'>") + c.start + "</r>");
  TestNode root(document);
  // The name is passed without a prefix. The row that adds d expects o:d, so the prefix has to
  // come from the declaration on r.
  root.InternalAddInOrder(kModel, RankOf(c.add), NamespaceOf(c.add), c.add, "");
  EXPECT_EQ(root.ToXMLString(), std::string("<r xmlns:o=\"urn:d\">") + c.expected + "</r>");
}

// In these rows the new element lands before the first member of higher rank, or at the end if
// there is none. With c2 (rank 2) added to c2, c1, o:d, the two present choice members have equal
// rank and are passed, and o:d (rank 3) stops the search. An e has no rank, so a goes between e
// and o:d, not in front of e.
INSTANTIATE_TEST_SUITE_P(
    Table, AddInOrder,
    ::testing::Values(OrderCase{"IntoEmpty", "", "b", "<b/>"},
                      OrderCase{"InOrderAppends", "<a/>", "b", "<a/><b/>"},
                      OrderCase{"HighestRankAppends", "<a/><e/>", "d", "<a/><e/><o:d/>"},
                      OrderCase{"BeforeLaterMembers", "<a/><o:d/>", "b", "<a/><b/><o:d/>"},
                      OrderCase{"FirstBeforeEverything", "<b/><c1/>", "a", "<a/><b/><c1/>"},
                      OrderCase{"AfterItsOwnLast", "<a/><a/><b/>", "a", "<a/><a/><a/><b/>"},
                      OrderCase{"ChoiceKeepsCallOrder", "<c2/><c1/><o:d/>", "c2", "<c2/><c1/><c2/><o:d/>"},
                      OrderCase{"OthersPassedOver", "<e/><o:d/><e/>", "a", "<e/><a/><o:d/><e/>"},
                      OrderCase{"TextAndCommentsStay", "x<!--c--><b/>", "a", "x<!--c--><a/><b/>"},
                      OrderCase{"OtherNamespaceIsNoMember", "<d/>", "b", "<d/><b/>"}));

// sequence(edge, mid?, edge, tail?): edge at two places, one element each.
constexpr std::array<CNode::SContentMember, 4> kPlacedModel = {{
    {"", "edge", 0, CNode::EContentMatch::Name, 1},
    {"", "mid", 1},
    {"", "edge", 2, CNode::EContentMatch::Name, 1},
    {"", "tail", 3},
}};

// A row carries the rank itself, because a search by name could not tell the edge of rank 0 from
// the edge of rank 2.
struct PlacedCase {
  const char* name;
  const char* start;  // content of <r>
  const char* add;
  int rank;  // the rank of the place the new element fills
  const char* expected;
};
void PrintTo(const PlacedCase& c, std::ostream* os) { *os << c.name; }

class AddAtPlaces : public ::testing::TestWithParam<PlacedCase> {};

// An existing element of a name with several places stands at the place its
// position among the elements of its name gives it.
TEST_P(AddAtPlaces, ReadsTheRankOfEachElementFromItsPlace) {
  const PlacedCase& c = GetParam();
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(std::string("<r>") + c.start + "</r>");
  TestNode root(document);
  root.InternalAddInOrder(kPlacedModel, c.rank, "", c.add, "");
  EXPECT_EQ(root.ToXMLString(), std::string("<r>") + c.expected + "</r>");
}

// The first edge counts as rank 0 and the second as rank 2, so mid (rank 1) goes between them. A
// lone edge counts as rank 0: an added edge of rank 2 therefore follows mid, and still precedes
// tail (rank 3).
INSTANTIATE_TEST_SUITE_P(
    Table, AddAtPlaces,
    ::testing::Values(PlacedCase{"MiddleBetweenTheTwo", "<edge>1</edge><edge>2</edge>", "mid", 1,
                                 "<edge>1</edge><mid/><edge>2</edge>"},
                      PlacedCase{"SecondEdgeAfterTheMiddle", "<edge>1</edge><mid/>", "edge", 2,
                                 "<edge>1</edge><mid/><edge/>"},
                      PlacedCase{"FirstEdgeBeforeTheMiddle", "<mid/>", "edge", 0, "<edge/><mid/>"},
                      PlacedCase{"TailAfterTheSecondEdge", "<edge>1</edge><edge>2</edge>", "tail", 3,
                                 "<edge>1</edge><edge>2</edge><tail/>"},
                      PlacedCase{"MiddleBeforeTheTail", "<edge>1</edge><tail/>", "mid", 1,
                                 "<edge>1</edge><mid/><tail/>"},
                      PlacedCase{"SecondEdgeBeforeTheTail", "<edge>1</edge><mid/><tail/>", "edge", 2,
                                 "<edge>1</edge><mid/><edge/><tail/>"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AddNodeInOrder, CopiesTheNodeToItsPlaceAndRebindsIt) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r><a/><c1/></r>");
  TestNode root(document);
  TestNode built;
  built.InternalAppend(CNode::Element, "", "x", "1");
  // b has rank 1, so the copy belongs between a (0) and c1 (2). The copied element takes the name
  // b and keeps the child x that was built in the scratch node.
  root.InternalAddNodeInOrder(kModel, RankOf("b"), "", "b", built);
  EXPECT_EQ(root.ToXMLString(), "<r><a/><b><x>1</x></b><c1/></r>");
  // Child indexes start at 0, so 1 is the new b. After the call, built refers to the element
  // inside the document, and later changes through it would show up there.
  EXPECT_TRUE(SameNode(built.m_spNode, ChildAt(root.m_spNode, 1)));
}

TEST(MemberWalk, VisitsTheMembersInDocumentOrder) {
  xmldom::IXMLDOMDocument2Ptr document =
      ParseDocument("<r xmlns:o='urn:d'><a/><c2/>t<c1/><e/><c2/><o:d/><c1 xmlns='urn:x'/></r>");
  TestNode root(document);
  // Offset 2 and count 2 select c1 and c2. Indexes from this part are relative to it: c1 is 0 and
  // c2 is 1, not 2 and 3.
  const CNode::CContentModel choice = CNode::CContentModel(kModel).subspan(2, 2);
  std::vector<int> seen;
  // Each step continues from the node found before, and an empty node ends the walk. The expected
  // 1, 0, 1 is c2, c1, c2; the last c1 is in urn:x and so matches no entry.
  for (auto node = root.InternalGetFirstMember(choice); node;
       node = root.InternalGetNextMember(choice, node)) {
    seen.push_back(TestNode::InternalMemberIndex(choice, node));
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(TestNode::InternalMemberIndex(kModel, ChildAt(root.m_spNode, 2)), -1);  // the text
}

}  // namespace
}  // namespace ostrel::testing
