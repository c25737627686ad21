// SPDX-License-Identifier: MIT
// Ranges over members and group walks (range-for and the algorithms of
// <ranges>), and optional getters, through a node class written the way
// ostrel-xsd writes one.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "ostrel/binding.h"

// Named, as generated code is: clang flags unread members of an anonymous one.
namespace walk_range_test {

using namespace ostrel::binding;

// Checks the ranges that walk the repeated elements of a node, alone or as a group, and the
// getters that return an optional. An orderType contains lineType elements, so a walk over lines
// yields typed nodes, a walk over tags yields integers, and a group walk yields an enumerator with
// a cursor. The fixture parses a body and keeps the document, and the tests walk it with
// range-for, standard algorithms or an iterator moved by hand. The tree is read during the walk,
// so later edits show and a bad value fails when reached.
class lineType : public CTypedNode {
 public:
  using SkuMember = ElementMember<"urn:w", "sku", xs::String, 0>;
  using QtyMember = AttributeMember<"", "qty", xs::Int, EValueConstraint::Default, "1">;

  lineType() = default;
  lineType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}
  static const CTypeInfo kTypeInfo;
  const CTypeInfo& StaticType() const override { return kTypeInfo; }

  std::string GetSku() { return Get<SkuMember>(); }
  std::int32_t GetQty() { return Get<QtyMember>(); }
  std::optional<std::int32_t> FindQty() { return Find<QtyMember>(); }

 protected:
  CContentModel ContentModel() const override { return kContentModel<SkuMember>; }
};

// sequence(note?, (line | gift)*, tag*) with an optional attribute ref.
class orderType : public CTypedNode {
 public:
  using NoteMember = ElementMember<"urn:w", "note", xs::String, 0>;
  using LineMember = ElementMember<"urn:w", "line", lineType, 1>;
  using GiftMember = ElementMember<"urn:w", "gift", xs::String, 1>;
  using TagMember = ElementMember<"urn:w", "tag", xs::Int, 2>;
  using RefMember = AttributeMember<"", "ref", xs::String>;
  // None comes first, then the members in the order in which Group passes them to GroupRange; the
  // two lists must change together.
  enum class EGroup { None, Line, Gift };

  orderType() = default;
  orderType(ostrel::CNode& parent, xmldom::IXMLDOMNodePtr node) : CTypedNode(parent, std::move(node)) {}
  explicit orderType(xmldom::IXMLDOMDocument2Ptr document) : CTypedNode(document) {}
  static const CTypeInfo kTypeInfo;
  const CTypeInfo& StaticType() const override { return kTypeInfo; }

  MemberRange<TagMember, orderType> Tag() { return MemberRange<TagMember, orderType>(*this); }
  MemberRange<LineMember, orderType> Line() { return MemberRange<LineMember, orderType>(*this); }
  // Walks both members as one sequence in document order. Two separate ranges would lose how lines
  // and gifts alternate.
  GroupRange<EGroup, orderType, LineMember, GiftMember> Group() {
    return GroupRange<EGroup, orderType, LineMember, GiftMember>(*this);
  }
  std::optional<std::string> FindNote() { return Find<NoteMember>(); }
  std::optional<std::string> FindRef() { return Find<RefMember>(); }
  // The cursor does not say which member it stands on, so call this only after the walk has given
  // Line for it, and GetGiftAtCursor only for Gift.
  lineType GetLineAtCursor(const CCursor& cursor) { return AtCursor<LineMember>(cursor); }
  std::string GetGiftAtCursor(const CCursor& cursor) { return AtCursor<GiftMember>(cursor); }
  void AddTag(std::int32_t value) { Add<TagMember>(value); }
  // Counts from 0: removing index 0 from the tags 1 and 2 leaves 2.
  void RemoveTagAt(int index) { RemoveAt<TagMember>(index); }

 protected:
  // Line and gift share rank 1, as members of one repeated choice, so neither has to come before
  // the other.
  CContentModel ContentModel() const override {
    return kContentModel<NoteMember, LineMember, GiftMember, TagMember>;
  }
};

const CSchemaSetInfo& OrderSet() {
  // Both types belong to one set, and the type information of each names this function.
  static constexpr const CTypeInfo* kTypes[] = {&orderType::kTypeInfo, &lineType::kTypeInfo};
  static const CSchemaSetInfo set(kTypes, {});
  return set;
}
const CTypeInfo orderType::kTypeInfo{"urn:w", "orderType", "w", nullptr, false, false, &OrderSet};
const CTypeInfo lineType::kTypeInfo{"urn:w", "lineType", "w", nullptr, false, false, &OrderSet};

// Compile-time checks that the ranges fit the standard concepts, which the algorithms used below
// demand.
static_assert(std::ranges::input_range<MemberRange<orderType::TagMember, orderType>>);
static_assert(std::ranges::view<MemberRange<orderType::LineMember, orderType>>);
static_assert(std::ranges::input_range<GroupRange<orderType::EGroup, orderType, orderType::LineMember>>);

class WalkRanges : public ::testing::Test {
 protected:
  // The attributes follow the namespace declaration directly, so a text that is not empty must
  // begin with a blank, as " ref='A-1'" does.
  orderType Load(const std::string& body, const std::string& attributes = "") {
    class Doc : public ostrel::CDoc {
      void OnFinalizeRootElement(ostrel::CNode&) override {}
    } doc;
    m_document = doc.LoadFromString("<order xmlns='urn:w'" + attributes + ">" + body + "</order>");
    return orderType(m_document);
  }

  // Holds the document after the loader is gone, and lets a test wrap the same document a second
  // time.
  xmldom::IXMLDOMDocument2Ptr m_document;
};

TEST_F(WalkRanges, GiveTheMembersValuesInDocumentOrder) {
  orderType order = Load(
      "<line><sku>a</sku></line><gift>g</gift><line qty='3'><sku>b</sku></line>"
      "<tag>3</tag><tag>1</tag><tag>2</tag>");
  std::vector<std::int32_t> tags;
  for (const std::int32_t tag : order.Tag()) tags.push_back(tag);
  EXPECT_EQ(tags, (std::vector<std::int32_t>{3, 1, 2}));
  std::vector<std::string> skus;
  // The first line has no qty and gets the default 1, hence ax1; the second gives bx3.
  for (lineType line : order.Line()) skus.push_back(line.GetSku() + "x" + std::to_string(line.GetQty()));
  EXPECT_EQ(skus, (std::vector<std::string>{"ax1", "bx3"}));
}

TEST_F(WalkRanges, WorkWithTheAlgorithmsOfRanges) {
  orderType order = Load("<tag>3</tag><tag>10</tag><tag>7</tag>");
  EXPECT_EQ(std::ranges::count_if(order.Tag(), [](std::int32_t tag) { return tag > 5; }), 2);
  std::vector<std::int32_t> doubled;
  std::ranges::transform(order.Tag(), std::back_inserter(doubled), [](std::int32_t t) { return 2 * t; });
  EXPECT_EQ(doubled, (std::vector<std::int32_t>{6, 20, 14}));
  EXPECT_TRUE(std::ranges::any_of(order.Tag(), [](std::int32_t tag) { return tag == 10; }));
  // Given a temporary range, find returns a dangling placeholder instead of an iterator unless the
  // range is declared borrowed, so the range gets a name first.
  auto tags = order.Tag();
  const auto seven = std::ranges::find(tags, 7);
  // Must be fatal, because the next check dereferences the iterator.
  ASSERT_FALSE(seven == std::default_sentinel);
  EXPECT_EQ(*seven, 7);
}

// The range holds its own wrapper: made from a temporary, it stays usable.
TEST_F(WalkRanges, OutliveTheNodeTheyWereMadeFrom) {
  // The returned node is dropped; the document stays in the fixture.
  Load("<tag>4</tag><tag>5</tag>");
  // The temporary node dies at the end of this statement, before the walk begins.
  auto tags = orderType(m_document).Tag();
  std::vector<std::int32_t> seen;
  std::ranges::copy(tags, std::back_inserter(seen));
  EXPECT_EQ(seen, (std::vector<std::int32_t>{4, 5}));
}

TEST_F(WalkRanges, SeeTheTreeAsItIsWhenWalked) {
  orderType order = Load("<note>n</note>");
  EXPECT_TRUE(order.Tag().begin() == std::default_sentinel);
  // Made while there are no tags, yet it finds the two added afterwards.
  auto tags = order.Tag();
  order.AddTag(1);
  order.AddTag(2);
  EXPECT_EQ(std::ranges::distance(tags), 2);
  order.RemoveTagAt(0);
  // Each call of begin starts a new walk, so it now meets 2 as the first tag.
  EXPECT_EQ(*tags.begin(), 2);
}

TEST_F(WalkRanges, AValueThatDoesNotParseFailsWhereTheWalkReachesIt) {
  orderType order = Load("<tag>1</tag><tag>many</tag>");
  auto tags = order.Tag();
  auto at = tags.begin();
  EXPECT_EQ(*at, 1);
  // A value is parsed as the iterator moves onto its element, so the increment throws and not a
  // later dereference.
  EXPECT_THROW(++at, CValueError);
}

TEST_F(WalkRanges, AGroupWalkTellsWhichMemberEachElementIs) {
  // The tag at the end is not a member of the group, so the walk gives three elements and not
  // four.
  orderType order = Load("<line><sku>a</sku></line><gift>g</gift><line><sku>b</sku></line><tag>1</tag>");
  std::vector<std::string> seen;
  for (auto [which, at] : order.Group()) {
    seen.push_back(which == orderType::EGroup::Line ? "line " + order.GetLineAtCursor(at).GetSku()
                                                    : "gift " + order.GetGiftAtCursor(at));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"line a", "gift g", "line b"}));
  EXPECT_EQ(std::ranges::distance(Load("<tag>1</tag>").Group()), 0);
}

TEST_F(WalkRanges, OptionalGettersGiveNothingForAnAbsentMember) {
  orderType with = Load("<note>fragile</note>", " ref='A-1'");
  EXPECT_EQ(with.FindNote(), "fragile");
  EXPECT_EQ(with.FindRef(), "A-1");
  orderType without = Load("<tag>1</tag>");
  EXPECT_EQ(without.FindNote(), std::nullopt);
  EXPECT_EQ(without.FindRef(), std::nullopt);
  // An absent attribute with a default has its default, as Get gives it.
  std::vector<std::optional<std::int32_t>> quantities;
  // Before C++23 the temporary order is destroyed before the loop body first runs; the loop works
  // because the range does not depend on it.
  for (lineType line : Load("<line qty='4'><sku>a</sku></line><line><sku>b</sku></line>").Line())
    quantities.push_back(line.FindQty());
  EXPECT_EQ(quantities, (std::vector<std::optional<std::int32_t>>{4, 1}));
}

}  // namespace walk_range_test
