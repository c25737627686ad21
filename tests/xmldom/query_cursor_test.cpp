// SPDX-License-Identifier: MIT
// Positional cursors: walks by position continue from where they left off,
// however other lookups interleave, and never hand out a node that is no
// longer where the cursor saw it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "query/child_match.h"
#include "query/positional_cursors.h"
#include "query/selection.h"
#include "query/xpath_engine.h"
#include "query_test_support.h"

namespace xmldom::query {
namespace {

using testing::DocPtr;
using testing::ParseXml;

std::string PositionQuery(std::string_view name, long long position) {
  return std::string(name) + "[position() = " + std::to_string(position) + "]";
}

// A root with `parents` children <p>, each holding `items` <q:item> elements
// that have attributes and children of their own, between comments, text and
// other elements.
std::string Orders(int parents, int items) {
  std::string text = "<r xmlns:q='urn:q'>";
  for (int p = 0; p < parents; ++p) {
    text += "<p>";
    for (int i = 0; i < items; ++i) {
      text += i % 3 == 0 ? "<!--c-->" : "<other/>";
      text += "<q:item id='" + std::to_string(i) + "'><name/>t<name/></q:item>";
      if (i % 2 == 0) text += "\n ";
    }
    text += "</p>";
  }
  return text + "</r>";
}

std::vector<xmlNodePtr> ElementChildren(xmlNodePtr parent) {
  std::vector<xmlNodePtr> children;
  for (xmlNodePtr child = parent->children; child != nullptr; child = child->next) {
    if (child->type == XML_ELEMENT_NODE) children.push_back(child);
  }
  return children;
}

// How many children of `parent` come up to and including its `k`-th child
// element named `local_name`.
std::uint64_t ChildrenThrough(xmlNodePtr parent, std::string_view local_name, int k) {
  std::uint64_t count = 0;
  for (xmlNodePtr child = parent->children; child != nullptr; child = child->next) {
    ++count;
    if (child->type == XML_ELEMENT_NODE && local_name == reinterpret_cast<const char*>(child->name) &&
        --k == 0) {
      break;
    }
  }
  return count;
}

class Cursors : public ::testing::Test {
 protected:
  void Load(const std::string& text) {
    m_doc = ParseXml(text);
    ASSERT_NE(m_doc, nullptr);
    m_parents = ElementChildren(xmlDocGetRootElement(m_doc.get()));
  }

  xmlNodePtr First(xmlNodePtr context, std::string_view query) {
    xmlNodePtr node = nullptr;
    std::string error;
    EXPECT_EQ(SelectFirst({context, query, m_bindings}, m_cache, node, error), com::S_OK) << error;
    return node;
  }

  std::size_t Count(xmlNodePtr context, std::string_view query) {
    std::vector<xmlNodePtr> nodes;
    std::string error;
    EXPECT_EQ(SelectAll({context, query, m_bindings}, m_cache, nodes, error), com::S_OK) << error;
    return nodes.size();
  }

  xmlNodePtr EngineFirst(xmlNodePtr context, std::string_view query) {
    std::vector<xmlNodePtr> nodes;
    std::string error;
    EXPECT_EQ(SelectAllWithEngine({context, query, m_bindings}, nodes, error), com::S_OK) << error;
    return nodes.empty() ? nullptr : nodes.front();
  }

  // Reads one item the way generated getters do: an attribute, a count and
  // a positional fetch inside it. Returns the children the fetch looked at.
  std::uint64_t ReadItem(xmlNodePtr item) {
    EXPECT_NE(First(item, "@id"), nullptr);
    EXPECT_EQ(Count(item, "name"), 2u);
    EXPECT_NE(First(item, "name[position() = 2]"), nullptr);
    return ChildrenThrough(item, "name", 2);
  }

  DocPtr m_doc;
  std::vector<xmlNodePtr> m_parents;
  const std::vector<NamespaceBinding> m_bindings{{"q", "urn:q"}};
  SelectionCache m_cache;
};

// Position 1 walks from the first child; the cursor then takes positions 2
// to n looking at each child once more, whatever runs in between.
TEST_F(Cursors, InterleavedWalksOfTwoParentsLookAtEachChildOnce) {
  constexpr int kItems = 200;
  Load(Orders(2, kItems));
  std::uint64_t expected = 0;
  for (xmlNodePtr parent : m_parents) {
    expected += ChildrenThrough(parent, "item", 1) + ChildrenThrough(parent, "item", kItems);
  }
  for (int position = 1; position <= kItems; ++position) {
    for (xmlNodePtr parent : m_parents) {
      xmlNodePtr item = First(parent, PositionQuery("q:item", position));
      ASSERT_EQ(item, EngineFirst(parent, PositionQuery("q:item", position)));
      expected += ReadItem(item);
    }
  }
  EXPECT_EQ(m_cache.examined_by_positional_fetches(), expected);
}

TEST_F(Cursors, WalksBackwardsStepFromTheCursor) {
  constexpr int kItems = 50;
  Load(Orders(1, kItems));
  xmlNodePtr parent = m_parents.front();
  ASSERT_NE(First(parent, PositionQuery("q:item", kItems)), nullptr);
  const std::uint64_t after_first_fetch = m_cache.examined_by_positional_fetches();
  EXPECT_EQ(after_first_fetch, ChildrenThrough(parent, "item", kItems));
  for (int position = kItems - 1; position >= 2; --position) {
    ASSERT_EQ(First(parent, PositionQuery("q:item", position)),
              EngineFirst(parent, PositionQuery("q:item", position)));
  }
  EXPECT_EQ(m_cache.examined_by_positional_fetches() - after_first_fetch,
            ChildrenThrough(parent, "item", kItems) - ChildrenThrough(parent, "item", 2));
}

// More walks at once than there are cursors: the evicted ones start over,
// and every answer is still the engine's.
TEST_F(Cursors, MoreInterleavedWalksThanCursorsStillAnswerRight) {
  constexpr int kParents = 13;
  constexpr int kItems = 9;
  Load(Orders(kParents, kItems));
  for (int position = 0; position <= kItems + 1; ++position) {
    for (xmlNodePtr parent : m_parents) {
      const std::string query = PositionQuery("q:item", position);
      ASSERT_EQ(First(parent, query), EngineFirst(parent, query)) << query;
    }
  }
}

// Changes the node layer would report, made here without Invalidate(): the
// cursor must notice that the node it remembers has left its place.
struct UnreportedChange {
  const char* name;
  void (*apply)(xmlNodePtr remembered, xmlNodePtr elsewhere);
};

void PrintTo(const UnreportedChange& change, std::ostream* out) { *out << change.name; }

class UnreportedChanges : public Cursors, public ::testing::WithParamInterface<UnreportedChange> {};

TEST_P(UnreportedChanges, ACursorNeverContinuesFromAMovedNode) {
  Load(Orders(2, 6));
  xmlNodePtr parent = m_parents[0];
  xmlNodePtr remembered = First(parent, PositionQuery("q:item", 3));
  ASSERT_NE(remembered, nullptr);
  GetParam().apply(remembered, m_parents[1]);
  for (int position : {4, 3, 2, 5, 6}) {
    const std::string query = PositionQuery("q:item", position);
    EXPECT_EQ(First(parent, query), EngineFirst(parent, query)) << query;
  }
  if (remembered->parent == nullptr) xmlFreeNode(remembered);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, UnreportedChanges,
    ::testing::Values(UnreportedChange{"Unlinked", [](xmlNodePtr node, xmlNodePtr) { xmlUnlinkNode(node); }},
                      UnreportedChange{"MovedToAnotherParent",
                                       [](xmlNodePtr node, xmlNodePtr elsewhere) {
                                         xmlUnlinkNode(node);
                                         xmlAddChild(elsewhere, node);
                                       }},
                      UnreportedChange{"Renamed", [](xmlNodePtr node,
                                                     xmlNodePtr) { xmlNodeSetName(node, BAD_CAST "gone"); }},
                      UnreportedChange{"NamespaceDropped",
                                       [](xmlNodePtr node, xmlNodePtr) { node->ns = nullptr; }}),
    [](const auto& info) { return std::string(info.param.name); });

// After Invalidate() no cursor is trusted, even one whose node still looks
// right: here a node was put in front of it.
TEST_F(Cursors, InvalidateDropsCursorsThatStillLookValid) {
  Load(Orders(1, 6));
  xmlNodePtr parent = m_parents.front();
  xmlNodePtr third = First(parent, PositionQuery("q:item", 3));
  ASSERT_NE(third, nullptr);
  xmlNodePtr copy = xmlCopyNode(third, 1);
  xmlAddPrevSibling(parent->children, copy);
  m_cache.Invalidate();
  EXPECT_EQ(First(parent, PositionQuery("q:item", 4)), third);
  EXPECT_EQ(First(parent, PositionQuery("q:item", 3)), EngineFirst(parent, PositionQuery("q:item", 3)));
}

// A count is walked once: asked again, as a loop up to it asks on every
// turn, it is known, until the tree changes.
TEST_F(Cursors, ACountIsWalkedOnceUntilTheTreeChanges) {
  Load(Orders(2, 50));
  xmlNodePtr parent = m_parents.front();
  PositionalCursors& cursors = m_cache.cursors();
  const NameTest items{"urn:q", "item"};
  EXPECT_EQ(cursors.CountOf(parent, items), 50u);
  const std::uint64_t examined = cursors.examined();
  EXPECT_EQ(cursors.CountOf(m_parents[1], items), 50u);
  const std::uint64_t after_other = cursors.examined();
  EXPECT_GT(after_other, examined);
  for (int turn = 0; turn < 50; ++turn) EXPECT_EQ(cursors.CountOf(parent, items), 50u);
  EXPECT_EQ(cursors.examined(), after_other);
  // The node layer reports every change it makes by invalidating.
  xmlNodePtr copy = xmlCopyNode(First(parent, PositionQuery("q:item", 7)), 1);
  xmlAddChild(parent, copy);
  m_cache.Invalidate();
  EXPECT_EQ(cursors.CountOf(parent, items), 51u);
  xmlUnlinkNode(copy);
  xmlFreeNode(copy);
  m_cache.Invalidate();
  EXPECT_EQ(cursors.CountOf(parent, items), 50u);
}

// Counts of one parent under different tests, and positional walks that
// share their cursors, each answer for themselves.
TEST_F(Cursors, CountsAndPositionsOfOneParentAgreeWithTheEngine) {
  Load(Orders(1, 12));
  xmlNodePtr parent = m_parents.front();
  PositionalCursors& cursors = m_cache.cursors();
  EXPECT_EQ(cursors.CountOf(parent, NameTest{"urn:q", "item"}), Count(parent, "q:item"));
  EXPECT_EQ(cursors.CountOf(parent, NameTest{std::nullopt, "other"}), Count(parent, "other"));
  EXPECT_EQ(cursors.CountOf(parent, NameTest{std::nullopt, "item"}), 0u);
  for (int position = 1; position <= 12; ++position) {
    const std::string query = PositionQuery("q:item", position);
    EXPECT_EQ(First(parent, query), EngineFirst(parent, query)) << query;
    EXPECT_EQ(cursors.CountOf(parent, NameTest{"urn:q", "item"}), 12u) << query;
  }
}

}  // namespace
}  // namespace xmldom::query
