// SPDX-License-Identifier: MIT
// Differential test: the fast path against libxml2's XPath engine on random
// trees and random queries of the library's own forms.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "query/fast_path.h"
#include "query/ncname.h"
#include "query/selection.h"
#include "query/xpath_engine.h"
#include "query_test_support.h"
#include "random_document.h"

namespace xmldom::query {
namespace {

using testing::DocPtr;
using testing::ParseXml;
using xmldom::testing::kLocalNames;
using xmldom::testing::kPrefixes;
using xmldom::testing::kUris;
using xmldom::testing::RandomDocument;

// Runs random selection queries over random documents twice, once through SelectAll or SelectFirst
// with a shared cache and once through SelectAllWithEngine, and expects the same result code,
// error text and nodes in the same order. Each result goes into one struct, where a SelectFirst
// answer becomes a list of at most one node, to compare with the engine's list cut to its first.
// The generator is seeded with the test parameter, so a failing seed replays its document,
// contexts, queries and bindings. Table tests then fix which query spellings ParseSimpleQuery
// accepts and which names IsNCName accepts.
std::vector<xmlNodePtr> ContextCandidates(xmlDocPtr doc) {
  std::vector<xmlNodePtr> nodes{reinterpret_cast<xmlNodePtr>(doc)};
  // The list is its own work queue: nodes pushed in the body are visited later by this same loop,
  // level by level. It goes by index because push_back may move the storage, which would
  // invalidate iterators.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    for (xmlNodePtr child = nodes[i]->children; child != nullptr; child = child->next) {
      // An attribute's children hold its value. They are left out as contexts, while the attribute
      // itself is a candidate.
      if (nodes[i]->type == XML_ATTRIBUTE_NODE) break;
      nodes.push_back(child);
    }
    // Only elements have a properties field. Documents and attributes get here through a cast to
    // xmlNode and have other fields in that place, so the type must be checked first.
    if (nodes[i]->type == XML_ELEMENT_NODE) {
      for (xmlAttrPtr attribute = nodes[i]->properties; attribute != nullptr; attribute = attribute->next) {
        nodes.push_back(reinterpret_cast<xmlNodePtr>(attribute));
      }
    }
  }
  return nodes;
}

// Draws one of three forms with equal chance: @name, name, or name[position() = N]. Two names in
// three get a prefix, whether or not anything binds it, so failing lookups are compared as well.
std::string RandomQuery(std::mt19937& random) {
  // The distribution includes both ends, hence n - 1. n must not be 0, or the subtraction would
  // wrap round to the largest size_t.
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  std::string name = kLocalNames[pick(kLocalNames.size())];
  if (pick(3) != 0) name = kPrefixes[pick(kPrefixes.size())] + ":" + name;
  switch (pick(3)) {
    case 0:
      return "@" + name;
    case 1:
      return name;
    default: {
      // Negative numbers and 0 match no position, and 2147483647, the largest 32-bit signed value,
      // lies past the end of any test tree. The small ones can hit or just miss.
      const int positions[] = {-4, -1, 0, 1, 2, 3, 5, 9, 2147483647};
      return name + "[position() = " + std::to_string(positions[pick(std::size(positions))]) + "]";
    }
  }
}

// Makes zero to three bindings. Prefixes are drawn independently, so one list may bind the same
// prefix twice to different URIs, and it may contain the empty prefix.
std::vector<NamespaceBinding> RandomBindings(std::mt19937& random) {
  std::vector<NamespaceBinding> bindings;
  const std::size_t count = std::uniform_int_distribution<std::size_t>(0, 3)(random);
  for (std::size_t i = 0; i < count; ++i) {
    const char* prefixes[] = {"a", "c", "d", "z", ""};
    bindings.push_back({prefixes[random() % std::size(prefixes)], kUris[random() % kUris.size()]});
  }
  return bindings;
}

// What one evaluation gave, in a shape shared by both sides. The nodes are borrowed from the
// document and compared by address.
struct Outcome {
  com::HRESULT hr;
  std::vector<xmlNodePtr> nodes;
  std::string error;
};

Outcome FastAll(const SelectionRequest& request, SelectionCache& cache) {
  Outcome outcome;
  outcome.hr = SelectAll(request, cache, outcome.nodes, outcome.error);
  return outcome;
}

// Leaves nodes empty when nothing was found, so a miss looks the same as the engine's empty list,
// and hr alone tells it from a failure.
Outcome FastFirst(const SelectionRequest& request, SelectionCache& cache) {
  Outcome outcome;
  xmlNodePtr node = nullptr;
  outcome.hr = SelectFirst(request, cache, node, outcome.error);
  if (node != nullptr) outcome.nodes.push_back(node);
  return outcome;
}

// The engine side takes no cache, so nothing remembered from an earlier query can affect it. With
// first_only the full result is cut to one node, which is what SelectFirst should have found.
Outcome Engine(const SelectionRequest& request, bool first_only) {
  Outcome outcome;
  outcome.hr = SelectAllWithEngine(request, outcome.nodes, outcome.error);
  if (first_only && outcome.nodes.size() > 1)
    outcome.nodes.erase(outcome.nodes.begin() + 1, outcome.nodes.end());
  return outcome;
}

// Error texts must match too, not just the codes, so callers can't tell from a failure which path
// answered. Node lists are compared in order.
void ExpectSame(const Outcome& fast, const Outcome& engine, const std::string& what) {
  EXPECT_EQ(fast.hr, engine.hr) << what << "\nfast: " << fast.error << "\nengine: " << engine.error;
  EXPECT_EQ(fast.error, engine.error) << what;
  EXPECT_EQ(fast.nodes, engine.nodes) << what;
}

class FastPathDifferential : public ::testing::TestWithParam<unsigned> {
 protected:
  // The document takes the first draws from m_random and the tests carry on from there, so an
  // added draw changes everything generated after it.
  void SetUp() override {
    m_random.seed(GetParam());
    m_text = RandomDocument(m_random).Write();
    m_doc = ParseXml(m_text);
    ASSERT_NE(m_doc, nullptr) << m_text;
    m_contexts = ContextCandidates(m_doc.get());
  }

  xmlNodePtr RandomContext() { return m_contexts[m_random() % m_contexts.size()]; }

  std::mt19937 m_random;
  std::string m_text;
  DocPtr m_doc;
  std::vector<xmlNodePtr> m_contexts;
  // Kept for the whole test, so a query may meet what earlier ones left in it. No Invalidate() is
  // needed, as these tests never change the tree.
  SelectionCache m_cache;
};

// Each seed runs 400 queries, each through both entry points. The check on ParseSimpleQuery makes
// sure that the generator stays within the recognised forms, which are the ones this test is
// about.
TEST_P(FastPathDifferential, RandomQueriesMatchTheEngine) {
  for (int round = 0; round < 400; ++round) {
    xmlNodePtr context = RandomContext();
    const std::string query = RandomQuery(m_random);
    ASSERT_TRUE(ParseSimpleQuery(query).has_value()) << query;
    const std::vector<NamespaceBinding> bindings = RandomBindings(m_random);
    const SelectionRequest request{context, query, bindings};
    const std::string what = query + " on node type " + std::to_string(context->type) + " in " + m_text;
    ExpectSame(FastAll(request, m_cache), Engine(request, false), "SelectAll " + what);
    ExpectSame(FastFirst(request, m_cache), Engine(request, true), "SelectFirst " + what);
  }
}

// Asks for positions 0 to 12 in ascending order from one context, the pattern that lets a
// positional cursor continue from its last node. Position 0 and those past the last match cover
// both ends.
TEST_P(FastPathDifferential, PositionsInTurnMatchTheEngine) {
  for (int round = 0; round < 40; ++round) {
    xmlNodePtr context = RandomContext();
    const std::string prefix = m_random() % 2 ? kPrefixes[m_random() % 3] + ":" : std::string();
    const std::string name = prefix + kLocalNames[m_random() % kLocalNames.size()];
    const std::vector<NamespaceBinding> bindings = RandomBindings(m_random);
    // About half the rounds first select all nodes of that name through the same cache, so the
    // walk is tried both with and without a preceding full selection.
    if (m_random() % 2) {
      const SelectionRequest count{context, name, bindings};
      ExpectSame(FastAll(count, m_cache), Engine(count, false), "count " + name + " in " + m_text);
    }
    for (int position = 0; position <= 12; ++position) {
      const std::string query = name + "[position() = " + std::to_string(position) + "]";
      const SelectionRequest request{context, query, bindings};
      ExpectSame(FastFirst(request, m_cache), Engine(request, true), "in turn " + query + " in " + m_text);
    }
  }
}

// Range excludes its end, so the seeds are 1 to 40.
INSTANTIATE_TEST_SUITE_P(Seeds, FastPathDifferential, ::testing::Range(1u, 41u));

struct Recognition {
  const char* query;
  bool recognised;
};
// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. Without it
// the struct would be printed as raw bytes.
void PrintTo(const Recognition& c, std::ostream* os) {
  *os << testing::Quoted(c.query) << (c.recognised ? " recognised" : " not recognised");
}

class SimpleQueryRecognition : public ::testing::TestWithParam<Recognition> {};

TEST_P(SimpleQueryRecognition, OnlyTheLibrarysExactFormsAreRecognised) {
  EXPECT_EQ(ParseSimpleQuery(GetParam().query).has_value(), GetParam().recognised) << GetParam().query;
}

// The position form needs exactly one space on each side of the equals sign and an integer with at
// most a minus sign. Other spellings are refused even where they are valid XPath, such as b[3] or
// p:*.
INSTANTIATE_TEST_SUITE_P(
    Forms, SimpleQueryRecognition,
    ::testing::Values(Recognition{"b", true}, Recognition{"p:b", true},
                      Recognition{"b[position() = 3]", true}, Recognition{"p:b[position() = -4]", true},
                      Recognition{"@b", true}, Recognition{"@p:b", true},
                      Recognition{"b[position()=3]", false}, Recognition{"b[position() =  3]", false},
                      Recognition{"b[position() = +3]", false}, Recognition{"b[position() = 3.0]", false},
                      Recognition{"b[position() = ]", false}, Recognition{"b[3]", false},
                      Recognition{"@b[position() = 1]", false}, Recognition{" b", false},
                      Recognition{"p:b:c", false}, Recognition{"1b", false}, Recognition{"*", false},
                      Recognition{"p:*", false}, Recognition{"b/c", false}, Recognition{"", false},
                      Recognition{"@", false}, Recognition{":b", false}, Recognition{"b:", false}));

// The quick ASCII check must judge every short name exactly as libxml2 does.
TEST(NCNames, AsciiNamesAreJudgedLikeLibxml2) {
  // Starts at 1 because a NUL would end c_str() early and the two functions would judge different
  // names. A second value of 0 stands for a name of one character.
  for (int first = 1; first < 128; ++first) {
    for (int second = 0; second < 128; ++second) {
      std::string name(1, static_cast<char>(first));
      if (second != 0) name += static_cast<char>(second);
      // xmlValidateNCName returns 0 for a valid name, and its second argument of 0 allows no
      // blanks around it.
      EXPECT_EQ(IsNCName(name), xmlValidateNCName(BAD_CAST name.c_str(), 0) == 0) << name;
    }
  }
}

// Beyond ASCII, names follow the parser's (fifth edition) rules, so that
// every name a loaded document holds can be looked up.
struct NameCase {
  const char* name;
  bool valid;
};
void PrintTo(const NameCase& c, std::ostream* os) {
  *os << testing::Quoted(c.name) << (c.valid ? " valid" : " invalid");
}

class NonAsciiNCNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(NonAsciiNCNames, FollowTheParsersRules) {
  EXPECT_EQ(IsNCName(GetParam().name), GetParam().valid) << GetParam().name;
}

// Literals are split before an "a" because a hex escape takes every hex digit that follows: \xB7a
// would be read as one escape. The pairs show that a character may be allowed inside a name yet
// not at its start.
INSTANTIATE_TEST_SUITE_P(Names, NonAsciiNCNames,
                         ::testing::Values(NameCase{"\xC3\xA9t\xC3\xA9", true},  // été
                                           NameCase{"a\xEF\xBB\xBF", true},      // U+FEFF inside
                                           NameCase{"\xF0\x90\x80\x80", true},   // U+10000
                                           NameCase{"a\xC2\xB7", true},          // middle dot inside
                                           NameCase{"\xC2\xB7"
                                                    "a",
                                                    false},               // middle dot first
                                           NameCase{"a\xC3\x97", false},  // multiplication sign
                                           NameCase{"\xCC\x80"
                                                    "a",
                                                    false},                    // combining mark first
                                           NameCase{"a\xC3", false},           // truncated sequence
                                           NameCase{"a\xC0\x80", false},       // overlong
                                           NameCase{"a\xED\xA0\x80", false}),  // surrogate
                         [](const ::testing::TestParamInfo<NameCase>& info) {
                           // Names are built from the index, since test names may hold only
                           // letters, digits and underscores, which the raw bytes would break.
                           return "Case" + std::to_string(info.index);
                         });

// A name the parser accepts but libxml2's XPath refuses is still found.
TEST(FastPathEdges, ParserAcceptedNamesAreSelectable) {
  DocPtr doc = ParseXml("<r><a\xEF\xBB\xBF/><b/><a\xEF\xBB\xBF/></r>");
  ASSERT_NE(doc, nullptr);
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  SelectionCache cache;
  std::vector<xmlNodePtr> nodes;
  std::string error;
  const SelectionRequest request{root, "a\xEF\xBB\xBF", {}};
  ASSERT_EQ(SelectAll(request, cache, nodes, error), com::S_OK) << error;
  // Both matching elements are expected and the b between them is not. The count is checked
  // directly, as the engine can't serve as the reference for this name.
  EXPECT_EQ(nodes.size(), 2U);
}

// The fast path and the engine also agree on forms the engine must judge
// itself, so that a recognised query never succeeds where the engine fails.
TEST(FastPathEdges, NonRecognisedVariantsStillEvaluate) {
  DocPtr doc = ParseXml("<r><b/><b/></r>");
  xmlNodePtr root = xmlDocGetRootElement(doc.get());
  SelectionCache cache;
  // Each differs from a recognised form by a space or a sign. XPath 1.0 has no unary plus, so the
  // second is an error, and the test asks for the same error on both sides.
  for (const char* query : {"b[position()=2]", "b[position() = +1]", "b[position() =  1]"}) {
    const SelectionRequest request{root, query, {}};
    ExpectSame(FastAll(request, cache), Engine(request, false), query);
  }
}

}  // namespace
}  // namespace xmldom::query
