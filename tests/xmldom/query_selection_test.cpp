// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <libxml/globals.h>

#include <string>
#include <vector>

#include "query/selection.h"
#include "query_test_support.h"
#include "shared/implicit_namespace.h"

namespace xmldom::query {
namespace {

using testing::AddDeclarationNode;
using testing::DocPtr;
using testing::NodeName;
using testing::ParseXml;

// Checks what SelectAll and SelectFirst promise their callers: document order, error codes and
// descriptions, how prefixes resolve, which nodes can be a context, and when the cache must be
// invalidated. Tests load a small document into the fixture, query it through All or First, and
// read the outcome from the shared m_nodes, m_error and m_lastHr. Some queries are written as
// unions or with extra steps so that they fall outside the simple forms and reach the XPath
// engine, which must resolve names the same way.
constexpr const char* kBooks =
    "<lib xmlns:p='urn:p' xmlns:q='urn:q'>"
    "<book id='1'/><p:book/><!--c--><book id='2'/><q:book p:id='3'/><shelf><book id='4'/></shelf>"
    "</lib>";

class Selection : public ::testing::Test {
 protected:
  // Replaces m_doc, which frees the old tree, but leaves m_cache and m_nodes alone. A test should
  // therefore load once, before its first query.
  void Load(const char* text) {
    m_doc = ParseXml(text);
    ASSERT_NE(m_doc, nullptr);
    m_root = xmlDocGetRootElement(m_doc.get());
  }

  // Clears only the error text. Tests call this repeatedly and expect just the latest matches, so
  // they rely on SelectAll to replace what m_nodes held.
  com::HRESULT All(xmlNodePtr context, std::string_view query, std::vector<NamespaceBinding> bindings = {}) {
    m_error.clear();
    return SelectAll({context, query, bindings}, m_cache, m_nodes, m_error);
  }

  // A null result can mean no match or a failure. m_lastHr tells them apart, and All does not
  // update it.
  xmlNodePtr First(xmlNodePtr context, std::string_view query, std::vector<NamespaceBinding> bindings = {}) {
    xmlNodePtr node = nullptr;
    m_error.clear();
    m_lastHr = SelectFirst({context, query, bindings}, m_cache, node, m_error);
    return node;
  }

  // Reads only attributes in no namespace, and gives an empty string for a missing one as well as
  // for an empty one. libxml2 returns a copy that the caller must free, so the text is moved into
  // a std::string first.
  std::string Attribute(const xmlNode* node, const char* name) {
    xmlChar* value = xmlGetNoNsProp(node, BAD_CAST name);
    std::string text = value != nullptr ? reinterpret_cast<const char*>(value) : "";
    xmlFree(value);
    return text;
  }

  std::vector<std::string> Ids() {
    std::vector<std::string> ids;
    for (const xmlNode* node : m_nodes) ids.push_back(Attribute(node, "id"));
    return ids;
  }

  // Owns the tree that m_root and m_nodes point into, except for subtrees a test unlinks, which it
  // must free itself.
  DocPtr m_doc;
  xmlNodePtr m_root = nullptr;
  SelectionCache m_cache;
  std::vector<xmlNodePtr> m_nodes;
  std::string m_error;
  com::HRESULT m_lastHr = com::S_OK;
};

// The union names shelf/book first, yet book 4 comes last, as it does in the document. The four
// nodes are the three books in no namespace and the comment. p:book and q:book don't match the
// plain name, and the nodes from namespace::* are dropped.
TEST_F(Selection, EngineResultsComeInDocumentOrderWithoutNamespaceNodes) {
  Load(kBooks);
  ASSERT_EQ(All(m_root, "shelf/book | book | namespace::* | comment()"), com::S_OK) << m_error;
  ASSERT_EQ(m_nodes.size(), 4u);
  EXPECT_EQ(Attribute(m_nodes[0], "id"), "1");
  EXPECT_EQ(m_nodes[1]->type, XML_COMMENT_NODE);
  EXPECT_EQ(Attribute(m_nodes[2], "id"), "2");
  EXPECT_EQ(Attribute(m_nodes[3], "id"), "4");
}

struct FailureCase {
  const char* query;
  const char* expectedInDescription;
};
void PrintTo(const FailureCase& c, std::ostream* os) { *os << testing::Quoted(c.query); }

class SelectionFailure : public Selection, public ::testing::WithParamInterface<FailureCase> {};

// A query that can't be evaluated and one that evaluates to something other than a node-set both
// give E_FAIL. The description must hold the reason and the query text.
TEST_P(SelectionFailure, FailsWithTheEnginesDescriptionAndNothingOnStderr) {
  Load(kBooks);
  ::testing::internal::CaptureStderr();
  // Nothing between starting and ending the capture may leave the test early, or stderr would stay
  // redirected, so the checks wait until the captured text has been taken.
  const com::HRESULT hr = All(m_root, GetParam().query);
  const std::string stderr_text = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(hr, com::E_FAIL);
  EXPECT_NE(m_error.find(GetParam().expectedInDescription), std::string::npos) << m_error;
  EXPECT_NE(m_error.find(GetParam().query), std::string::npos) << m_error;
  EXPECT_EQ(stderr_text, "");
  EXPECT_TRUE(m_nodes.empty());
}

// The three rows with an unknown prefix on a plain name, a position or an attribute have the shape
// of simple queries, so they check that these fail with the engine's wording too.
INSTANTIATE_TEST_SUITE_P(Queries, SelectionFailure,
                         ::testing::Values(FailureCase{"book[[", "Invalid expression"},
                                           FailureCase{"count(book)", "gives a number, not a node-set"},
                                           FailureCase{"name()", "gives a string, not a node-set"},
                                           FailureCase{"book = 'x'", "gives a boolean, not a node-set"},
                                           FailureCase{"unknown:book", "Undefined namespace prefix"},
                                           FailureCase{"unknown:book[position() = 1]",
                                                       "Undefined namespace prefix"},
                                           FailureCase{"@unknown:id", "Undefined namespace prefix"},
                                           FailureCase{"no-such-function()", "Unregistered function"},
                                           FailureCase{"$undefined", "Undefined variable"}));

TEST_F(Selection, FailuresLeaveTheHostsErrorHandlersInPlaceAndUncalled) {
  Load(kBooks);
  int host_calls = 0;
  // A lambda without captures converts to the C function pointer libxml2 wants, so the counter
  // travels through the context argument instead.
  const xmlStructuredErrorFunc host = [](void* calls, xmlErrorPtr) { ++*static_cast<int*>(calls); };
  xmlSetStructuredErrorFunc(&host_calls, host);
  EXPECT_EQ(All(m_root, "book[["), com::E_FAIL);
  // Both the handler and its context must be back after the failure, since a handler called with
  // another context would write through the wrong pointer.
  EXPECT_EQ(xmlStructuredError, host);
  EXPECT_EQ(xmlStructuredErrorContext, &host_calls);
  // The context points to a local variable, so the handler must be removed before the test
  // returns.
  xmlSetStructuredErrorFunc(nullptr, nullptr);
  EXPECT_EQ(host_calls, 0);
}

// The document binds p to urn:p, the first binding to urn:q and the second to urn:p again. Only if
// the first binding beats both others does p:book select the q:book element.
TEST_F(Selection, BindingsComeBeforeInScopeDeclarationsAndTheFirstBindingWins) {
  Load(kBooks);
  const std::vector<NamespaceBinding> p_is_q{{"p", "urn:q"}, {"p", "urn:p"}};
  ASSERT_EQ(All(m_root, "p:book", p_is_q), com::S_OK) << m_error;
  ASSERT_EQ(m_nodes.size(), 1u);
  // The element's only attribute is p:id, which is in a namespace, so the lookup of a plain id
  // comes back empty.
  EXPECT_EQ(Attribute(m_nodes[0], "id"), "");
  EXPECT_STREQ(reinterpret_cast<const char*>(m_nodes[0]->ns->href), "urn:q");
  // The engine registers bindings the same way.
  ASSERT_EQ(All(m_root, "p:book | self::node()[false()]", p_is_q), com::S_OK) << m_error;
  // The branch self::node()[false()] adds no node. It is there to make the query a union, so the
  // count stays 1.
  ASSERT_EQ(m_nodes.size(), 1u);
  EXPECT_STREQ(reinterpret_cast<const char*>(m_nodes[0]->ns->href), "urn:q");
}

// Prefixes are resolved once, from the context node, and not anew at each step. From m, p means
// urn:inner even in ../p:x, so the outer p:x, which is in urn:outer, is not selected.
TEST_F(Selection, TheNearestInScopeDeclarationWins) {
  Load("<r xmlns:p='urn:outer'><m xmlns:p='urn:inner'><p:x id='in'/></m><p:x id='out'/></r>");
  xmlNodePtr inner = m_root->children;
  ASSERT_EQ(All(inner, "p:x"), com::S_OK) << m_error;
  EXPECT_EQ(Ids(), std::vector<std::string>{"in"});
  ASSERT_EQ(All(inner, "../p:x | p:x"), com::S_OK) << m_error;
  EXPECT_EQ(Ids(), std::vector<std::string>{"in"});
  ASSERT_EQ(All(m_root, "p:x"), com::S_OK) << m_error;
  EXPECT_EQ(Ids(), std::vector<std::string>{"out"});
}

// In XPath 1.0 a name without a prefix means no namespace, whatever default is bound. The query
// for * shows that the element is there and that the empty prefix causes no failure.
TEST_F(Selection, ADefaultNamespaceBindingDoesNotApplyToNameTests) {
  Load("<r xmlns='urn:d'><x id='d'/></r>");
  const std::vector<NamespaceBinding> default_binding{{"", "urn:d"}};
  ASSERT_EQ(All(m_root, "x", default_binding), com::S_OK) << m_error;
  EXPECT_TRUE(m_nodes.empty());
  ASSERT_EQ(All(m_root, "*", default_binding), com::S_OK) << m_error;
  EXPECT_EQ(Ids(), std::vector<std::string>{"d"});
}

// The declaration is added to the tree by hand and marked, not parsed. The single name and the
// union check it on both routes, and i:none shows that a resolved prefix without matches is no
// error.
TEST_F(Selection, ImplicitDeclarationsResolvePrefixesLikeParsedOnes) {
  Load("<r/>");
  xmlNsPtr ns = xmlNewNs(m_root, BAD_CAST "urn:i", BAD_CAST "i");
  shared::MarkImplicit(ns);
  xmlNodePtr child = xmlNewChild(m_root, ns, BAD_CAST "c", nullptr);
  xmlSetProp(child, BAD_CAST "id", BAD_CAST "implicit");
  EXPECT_EQ(First(m_root, "i:c"), child);
  ASSERT_EQ(All(m_root, "i:c | i:none"), com::S_OK) << m_error;
  EXPECT_EQ(Ids(), std::vector<std::string>{"implicit"});
}

TEST_F(Selection, WorksFromDocumentAttributeAndTextContexts) {
  Load("<r a='1'>text<x id='x'/></r>");
  EXPECT_EQ(First(reinterpret_cast<xmlNodePtr>(m_doc.get()), "r"), m_root);
  xmlNodePtr attribute = reinterpret_cast<xmlNodePtr>(m_root->properties);
  EXPECT_EQ(First(attribute, ".."), m_root);
  EXPECT_EQ(First(attribute, "x"), nullptr);
  // The null above has to mean no match, not a refused context.
  EXPECT_EQ(m_lastHr, com::S_OK);
  xmlNodePtr text = m_root->children;
  EXPECT_EQ(First(text, "following-sibling::x"), text->next);
  EXPECT_EQ(First(text, "x"), nullptr);
  EXPECT_EQ(First(m_root, "@a"), attribute);
}

// After unlinking, sub has no parent but still belongs to the document's memory. Relative queries,
// even one that steps down and back up with .., must stay within the subtree.
TEST_F(Selection, ADetachedSubtreeIsAValidContext) {
  Load("<r><keep/><sub><b id='1'/><b id='2'/></sub></r>");
  xmlNodePtr sub = m_root->last;
  xmlUnlinkNode(sub);
  ASSERT_EQ(All(sub, "b"), com::S_OK) << m_error;
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(All(sub, "b[position() = 2]/.."), com::S_OK) << m_error;
  EXPECT_EQ(m_nodes, std::vector<xmlNodePtr>{sub});
  // These look above or start from the root, which a detached subtree lacks. Only success is
  // required, not a particular result.
  for (const char* query : {"/", "/*", "..", "//b", "ancestor::node()", "/descendant::node()"}) {
    EXPECT_EQ(All(sub, query), com::S_OK) << query << ": " << m_error;
  }
  // Unlinking took the subtree away from m_doc, which will no longer free it.
  xmlFreeNode(sub);
}

TEST_F(Selection, TheXmlDeclarationNodeIsNoNodeForXPathAndStaysInPlace) {
  Load("<?pi data?><r/>");
  xmlNodePtr declaration = AddDeclarationNode(m_doc.get());
  xmlNodePtr document = reinterpret_cast<xmlNodePtr>(m_doc.get());
  ASSERT_EQ(All(document, "processing-instruction()"), com::S_OK) << m_error;
  ASSERT_EQ(m_nodes.size(), 1u);
  EXPECT_EQ(NodeName(m_nodes[0]), "pi");
  // If the declaration counted as a node it would be position 1. The first node is the one after
  // it.
  EXPECT_EQ(First(document, "node()[1]"), declaration->next);
  // The links are checked after the queries and in both directions, so a declaration that
  // evaluation left unlinked or only half linked would show.
  EXPECT_EQ(m_doc->children, declaration);
  EXPECT_EQ(declaration->next->prev, declaration);
  EXPECT_EQ(declaration->parent, document);
}

TEST_F(Selection, InvalidateMakesTheCursorSeeTreeChanges) {
  Load("<r><b id='1'/><b id='2'/><b id='3'/></r>");
  xmlNodePtr second = First(m_root, "b[position() = 2]");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(Attribute(second, "id"), "2");
  xmlUnlinkNode(second);
  xmlFreeNode(second);
  // Must come after the change and before the next query: the cache may still remember the freed
  // node, and using it would read freed memory.
  m_cache.Invalidate();
  xmlNodePtr now_second = First(m_root, "b[position() = 2]");
  ASSERT_NE(now_second, nullptr);
  EXPECT_EQ(Attribute(now_second, "id"), "3");
  // Two elements are left, so the former third is now second and position 3 is empty.
  EXPECT_EQ(First(m_root, "b[position() = 3]"), nullptr);
  ASSERT_EQ(All(m_root, "b"), com::S_OK);
  EXPECT_EQ(Ids(), (std::vector<std::string>{"1", "3"}));
}

// Each document has its own cache. Alternating between them at every position, with the same query
// text, shows that neither walk moves the other: position 2 gives a2 in one and b2 in the other.
TEST_F(Selection, InterleavedCursorsOnTwoDocumentsStayApart) {
  Load("<r><b id='a1'/><b id='a2'/></r>");
  DocPtr other = ParseXml("<r><b id='b1'/><b id='b2'/></r>");
  xmlNodePtr other_root = xmlDocGetRootElement(other.get());
  SelectionCache other_cache;
  xmlNodePtr node = nullptr;
  for (int position = 1; position <= 2; ++position) {
    const std::string number = std::to_string(position);
    const std::string query = "b[position() = " + number + "]";
    EXPECT_EQ(Attribute(First(m_root, query), "id"), std::string("a").append(number));
    ASSERT_EQ(SelectFirst({other_root, query, {}}, other_cache, node, m_error), com::S_OK);
    EXPECT_EQ(Attribute(node, "id"), std::string("b").append(number));
  }
}

// Nothing is loaded, so the null check must come before any use of a document. m_lastHr starts as
// S_OK, so the code seen here was set by this call.
TEST_F(Selection, ANullContextIsAPointerError) {
  EXPECT_EQ(All(nullptr, "b"), com::E_POINTER);
  EXPECT_EQ(First(nullptr, "b"), nullptr);
  EXPECT_EQ(m_lastHr, com::E_POINTER);
}

}  // namespace
}  // namespace xmldom::query
