// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "query/selection.h"
#include "query_test_support.h"

namespace xmldom::query {
namespace {

// Checks how ParseSelectionNamespaces turns a text of xmlns declarations into an ordered list of
// prefix and URI pairs. Accepted texts are compared entry by entry, and rejected ones must give
// E_FAIL with a description. Both tests pass in a vector that already holds an entry, which shows
// that success replaces the list and failure leaves it alone.
struct ValidCase {
  const char* text;
  std::vector<NamespaceBinding> expected;
};
void PrintTo(const ValidCase& c, std::ostream* os) { *os << testing::Quoted(c.text); }

class SelectionNamespacesValid : public ::testing::TestWithParam<ValidCase> {};

TEST_P(SelectionNamespacesValid, GivesTheDeclaredBindingsInOrder) {
  // If the parser appended instead of replacing, this entry would survive and the size check would
  // fail, even for an empty text.
  std::vector<NamespaceBinding> out{{"stale", "urn:stale"}};
  std::string error;
  ASSERT_EQ(ParseSelectionNamespaces(GetParam().text, out, error), com::S_OK) << error;
  // Fatal, because the loop below indexes the expected list by the size of the result.
  ASSERT_EQ(out.size(), GetParam().expected.size());
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].prefix, GetParam().expected[i].prefix) << i;
    EXPECT_EQ(out[i].uri, GetParam().expected[i].uri) << i;
  }
}

// A repeated prefix is kept twice in source order rather than merged or refused, and a default
// declaration gets an empty prefix. The prefix xml is accepted with its own reserved URI.
INSTANTIATE_TEST_SUITE_P(
    Forms, SelectionNamespacesValid,
    ::testing::Values(
        ValidCase{"", {}}, ValidCase{" \t\r\n ", {}}, ValidCase{"xmlns:a='urn:a'", {{"a", "urn:a"}}},
        ValidCase{"xmlns:a=\"urn:a\"", {{"a", "urn:a"}}},
        ValidCase{"\t\r\n xmlns:a='urn:a'\r\n\txmlns:b=\"urn:b\" \n", {{"a", "urn:a"}, {"b", "urn:b"}}},
        ValidCase{"xmlns='urn:default' xmlns:a='urn:a'", {{"", "urn:default"}, {"a", "urn:a"}}},
        ValidCase{"xmlns:a = 'x\"y'", {{"a", "x\"y"}}},
        ValidCase{"xmlns:a='urn:1' xmlns:a='urn:2'", {{"a", "urn:1"}, {"a", "urn:2"}}},
        ValidCase{"xmlns:xml='http://www.w3.org/XML/1998/namespace'",
                  {{"xml", "http://www.w3.org/XML/1998/namespace"}}},
        ValidCase{"xmlns:\xC3\xA9t\xC3\xA9='urn:summer'", {{"\xC3\xA9t\xC3\xA9", "urn:summer"}}}));

class SelectionNamespacesInvalid : public ::testing::TestWithParam<const char*> {};

TEST_P(SelectionNamespacesInvalid, FailsWithADescriptionAndKeepsTheOldBindings) {
  std::vector<NamespaceBinding> out{{"kept", "urn:kept"}};
  std::string error;
  EXPECT_EQ(ParseSelectionNamespaces(GetParam(), out, error), com::E_FAIL);
  // The description has to name the property, so the caller can tell which setting was wrong.
  EXPECT_NE(error.find("SelectionNamespaces"), std::string::npos) << error;
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].prefix, "kept");
}

// Covers a missing value, missing or unclosed quotes, no space between declarations, malformed
// prefixes, the reserved prefixes xmlns and xml, and text left over after a good declaration.
INSTANTIATE_TEST_SUITE_P(Errors, SelectionNamespacesInvalid,
                         ::testing::Values("a", "xmlns:a", "xmlns:a=urn:a", "xmlns:a='urn:a",
                                           "xmlns:a='urn:a'xmlns:b='urn:b'", "xmlns:1a='urn:a'",
                                           "xmlns:a:b='urn:a'", "xmlns:='urn:a'", "xmlns:xmlns='urn:a'",
                                           "xmlns:xml='urn:a'", "xmlns:a='urn:a' junk", "xmlnsa='urn:a'"));

}  // namespace
}  // namespace xmldom::query
