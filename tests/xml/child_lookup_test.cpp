// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "test_support.h"

namespace ostrel::testing {
namespace {

// b elements without namespace hold 1, 2, 3; those in urn:u hold 4 and 5.
constexpr const char* kDocument =
    "<r xmlns:p='urn:u' code='7' p:code='8'>"
    "<b>1</b><c/><b>2</b>text<!--b--><?b pi?><b>3</b><p:b>4</p:b><x/><b xmlns='urn:u'>5</b>"
    "</r>";

// Gives each test a freshly parsed kDocument and a wrapper on its root r. The lookups under test
// reach the same children by different routes: by index, by count, by walking from match to match,
// and by a caller's XPath query. The tests check that these routes agree, that kinds other than
// Element are looked up as attributes, and that a lookup leaves the document as it was.
class ChildLookupTest : public ::testing::Test {
 protected:
  ChildLookupTest() : m_document(ParseDocument(kDocument)), m_root(m_document) {}

  xmldom::IXMLDOMDocument2Ptr m_document;
  TestNode m_root;
};

// In each row exactly one of text and failure is set. An empty text is still a match, namely an
// element without content, and differs from nullptr.
struct GetAtCase {
  const char* label;
  CNode::ENodeType kind;
  const char* uri;
  const char* name;
  int index;
  const char* text;     // the match's text, or nullptr
  const char* failure;  // the CXmlException message, or nullptr
};
void PrintTo(const GetAtCase& c, std::ostream* os) { *os << c.label; }

// The fixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class GetAtTest : public ChildLookupTest, public ::testing::WithParamInterface<GetAtCase> {};

TEST_P(GetAtTest, FindsTheMatchAtTheIndexOrNamesTheQuery) {
  const GetAtCase& c = GetParam();
  xmldom::IXMLDOMNodePtr match;
  // If the lookup throws, the assignment does not happen and match stays empty, which the failure
  // branch relies on.
  const std::string failure =
      XmlErrorOf([&] { match = m_root.InternalGetAt(c.kind, c.uri, c.name, c.index); });
  if (c.failure != nullptr) {
    EXPECT_EQ(failure, c.failure);
    EXPECT_FALSE(match);
  } else {
    EXPECT_EQ(failure, "<none>");
    ASSERT_TRUE(match);
    EXPECT_EQ(CNode::GetNodeTextValue(match), c.text);
  }
}

// The value read without the node handed out: the same text, the same failure.
TEST_P(GetAtTest, ValueAtGivesTheMatchsTextOrTheSameFailure) {
  const GetAtCase& c = GetParam();
  // The marker keeps an empty result apart from a value that was not assigned at all.
  std::string text = "<unset>";
  const std::string failure =
      XmlErrorOf([&] { text = m_root.InternalGetValueAt(c.kind, c.uri, c.name, c.index); });
  EXPECT_EQ(failure, c.failure != nullptr ? c.failure : "<none>");
  if (c.failure == nullptr) {
    EXPECT_EQ(text, c.text);
  }
}

// Indexes count from zero and messages give the XPath position, index plus one: 3 reads as 4, -1
// as 0, and 2147483647 as 2147483648, which no longer fits a 32-bit int. For attributes an index
// above zero is refused before the name is looked up, so a missing attribute at index 1 reports
// the index; -1 is accepted. Names with a URI appear with the library's own prefix xml-ostrel.
INSTANTIATE_TEST_SUITE_P(
    Queries, GetAtTest,
    ::testing::Values(
        GetAtCase{"First", CNode::Element, "", "b", 0, "1", nullptr},
        GetAtCase{"CountsOnlyMatchingSiblings", CNode::Element, "", "b", 2, "3", nullptr},
        GetAtCase{"PastTheLast", CNode::Element, "", "b", 3, nullptr, "Not found: b[position() = 4]"},
        GetAtCase{"NegativeIndex", CNode::Element, "", "b", -1, nullptr, "Not found: b[position() = 0]"},
        GetAtCase{"LargestIndex", CNode::Element, "", "b", 2147483647, nullptr,
                  "Not found: b[position() = 2147483648]"},
        GetAtCase{"Namespaced", CNode::Element, "urn:u", "b", 1, "5", nullptr},
        GetAtCase{"NamespacedPastTheLast", CNode::Element, "urn:u", "b", 2, nullptr,
                  "Not found: xml-ostrel:b[position() = 3]"},
        GetAtCase{"NamespacedNeverMatchesNoNamespace", CNode::Element, "urn:u", "c", 0, nullptr,
                  "Not found: xml-ostrel:c[position() = 1]"},
        GetAtCase{"ElementWithoutText", CNode::Element, "", "x", 0, "", nullptr},
        GetAtCase{"Attribute", CNode::Attribute, "", "code", 0, "7", nullptr},
        GetAtCase{"AttributeNegativeIndex", CNode::Attribute, "", "code", -1, "7", nullptr},
        GetAtCase{"AttributeIndexOne", CNode::Attribute, "", "code", 1, nullptr, "Index must be zero"},
        GetAtCase{"AttributeIndexOneOfMissing", CNode::Attribute, "", "none", 1, nullptr,
                  "Index must be zero"},
        GetAtCase{"MissingAttribute", CNode::Attribute, "", "none", 0, nullptr, "Not found: @none"},
        GetAtCase{"NamespacedAttribute", CNode::Attribute, "urn:u", "code", 0, "8", nullptr},
        GetAtCase{"MissingNamespacedAttribute", CNode::Attribute, "urn:v", "code", 0, nullptr,
                  "Not found: @xml-ostrel:code"},
        GetAtCase{"TextKindIsAnAttributeLookup", CNode::Text, "", "code", 0, "7", nullptr},
        GetAtCase{"ProcessingInstructionKindIsAnAttributeLookup", CNode::ProcessingInstruction, "", "b", 0,
                  nullptr, "Not found: @b"}),
    [](const auto& info) { return std::string(info.param.label); });

struct CountCase {
  const char* label;
  CNode::ENodeType kind;
  const char* uri;
  const char* name;
  int count;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.label; }

class CountTest : public ChildLookupTest, public ::testing::WithParamInterface<CountCase> {};

// Three separate calls must tell the same story: a child exists, and a first one is returned,
// exactly when the count is above zero.
TEST_P(CountTest, CountTestAndFirstAgree) {
  const CountCase& c = GetParam();
  EXPECT_EQ(m_root.ChildCountInternal(c.kind, c.uri, c.name), c.count);
  EXPECT_EQ(m_root.InternalHasChild(c.kind, c.uri, c.name), c.count > 0);
  EXPECT_EQ(static_cast<bool>(m_root.InternalGetFirstChild(c.kind, c.uri, c.name)), c.count > 0);
}

// An attribute name can match once at most, so those counts are 0 or 1. The declaration xmlns:p is
// not counted as an attribute p. The Comment kind with name b gives 0 although the root holds a
// comment, because it searches attributes, and kind 7 finds the attribute code in the same way.
INSTANTIATE_TEST_SUITE_P(
    Queries, CountTest,
    ::testing::Values(CountCase{"ElementsWithoutNamespace", CNode::Element, "", "b", 3},
                      CountCase{"ElementsInNamespace", CNode::Element, "urn:u", "b", 2},
                      CountCase{"NoNamespaceChildNotMatchedWithURI", CNode::Element, "urn:u", "c", 0},
                      CountCase{"OtherNamespace", CNode::Element, "urn:v", "b", 0},
                      CountCase{"Absent", CNode::Element, "", "none", 0},
                      CountCase{"PresentAttribute", CNode::Attribute, "", "code", 1},
                      CountCase{"NamespacedAttribute", CNode::Attribute, "urn:u", "code", 1},
                      CountCase{"AbsentAttribute", CNode::Attribute, "", "none", 0},
                      CountCase{"DeclarationIsNoOrdinaryAttribute", CNode::Attribute, "", "p", 0},
                      CountCase{"TextKind", CNode::Text, "", "code", 1},
                      CountCase{"CDataKind", CNode::CData, "", "none", 0},
                      CountCase{"CommentKindCountsAttributesNotComments", CNode::Comment, "", "b", 0},
                      CountCase{"OutOfRangeKind", static_cast<CNode::ENodeType>(7), "", "code", 1}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChildLookupTest, WalkVisitsMatchesInDocumentOrderSkippingOtherSiblings) {
  // The first pair spells out its type so that the list's element type can be deduced; the second
  // is converted to it.
  for (const auto& [uri, expected] : {std::pair<const char*, const char*>{"", "123"}, {"urn:u", "45"}}) {
    std::string seen;
    // Each step passes the previous match back in, and an empty pointer ends the loop. In urn:u
    // the walk goes from p:b to a b that uses a default namespace, so the written prefix plays no
    // part.
    for (xmldom::IXMLDOMNodePtr node = m_root.InternalGetFirstChild(CNode::Element, uri, "b"); node;
         node = m_root.InternalGetNextChild(CNode::Element, uri, "b", node)) {
      seen += CNode::GetNodeTextValue(node);
    }
    EXPECT_EQ(seen, expected) << uri;
  }
}

TEST_F(ChildLookupTest, WalkAgreesWithPositionsAndSkipsAProcessingInstructionOfTheSameName) {
  // <?b pi?> sits between the second and the third b.
  const xmldom::IXMLDOMNodePtr second = m_root.InternalGetAt(CNode::Element, "", "b", 1);
  const xmldom::IXMLDOMNodePtr next = m_root.InternalGetNextChild(CNode::Element, "", "b", second);
  EXPECT_TRUE(SameNode(next, m_root.InternalGetAt(CNode::Element, "", "b", 2)));
  // Child 5 is the processing instruction: b, c, b, text and comment take 0 to 4. NamesMatch
  // accepts it, so the walk needs its own check of the node type.
  EXPECT_TRUE(CNode::NamesMatch(ChildAt(m_root.m_spNode, 5), "", "b"))
      << "name matching alone ignores the type";
}

TEST_F(ChildLookupTest, NextChildIgnoresAPrefixWrittenIntoTheName) {
  const xmldom::IXMLDOMNodePtr four = m_root.InternalGetAt(CNode::Element, "urn:u", "b", 0);
  // The document does not declare q. The step still finds the b holding 5, since the URI and the
  // local name decide.
  const xmldom::IXMLDOMNodePtr next = m_root.InternalGetNextChild(CNode::Element, "urn:u", "q:b", four);
  ASSERT_TRUE(next);
  EXPECT_EQ(CNode::GetNodeTextValue(next), "5");
}

// An empty result means the end of the walk, not an error. Asking for attributes gives it even
// when the start is a b element with further b siblings, and so does a null start. After the b
// holding 3 the remaining b elements are in urn:u and do not match an empty URI.
TEST_F(ChildLookupTest, NextChildOfAttributesOrOfNothingIsEmpty) {
  const xmldom::IXMLDOMNodePtr code = m_root.InternalGetFirstChild(CNode::Attribute, "", "code");
  ASSERT_TRUE(code);
  EXPECT_FALSE(m_root.InternalGetNextChild(CNode::Attribute, "", "code", code));
  EXPECT_FALSE(m_root.InternalGetNextChild(CNode::Attribute, "", "b", ChildAt(m_root.m_spNode, 0)));
  EXPECT_FALSE(m_root.InternalGetNextChild(CNode::Element, "", "b", nullptr));
  const xmldom::IXMLDOMNodePtr last = m_root.InternalGetAt(CNode::Element, "", "b", 2);
  EXPECT_FALSE(m_root.InternalGetNextChild(CNode::Element, "", "b", last));
}

struct SelectCase {
  const char* label;
  const char* query;
  int index;
  // A missing match is an ordinary result here, so the row needs no error message.
  const char* text;  // nullptr: no node
};
void PrintTo(const SelectCase& c, std::ostream* os) { *os << c.label; }

class SelectTest : public ChildLookupTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectTest, GivesTheMatchAtTheIndexOrNothing) {
  const SelectCase& c = GetParam();
  const xmldom::IXMLDOMNodePtr match = m_root.InternalSelect(c.query, c.index);
  if (c.text == nullptr) {
    EXPECT_FALSE(match);
  } else {
    ASSERT_TRUE(match);
    EXPECT_EQ(CNode::GetNodeTextValue(match), c.text);
  }
}

// The filter b[. > 1] keeps 2 and 3, so index 1 gives 3 and index 2 gives nothing. A negative
// index also gives nothing, where InternalGetAt would throw. The prefix p is resolved from the
// document's own declaration, and p:b at index 1 finds the b holding 5, which is written without a
// prefix.
INSTANTIATE_TEST_SUITE_P(Queries, SelectTest,
                         ::testing::Values(SelectCase{"FirstOfMany", "b", 0, "1"},
                                           SelectCase{"SecondOfMany", "b", 1, "2"},
                                           SelectCase{"NothingAtZero", "none", 0, nullptr},
                                           SelectCase{"PastTheLast", "b[. > 1]", 2, nullptr},
                                           SelectCase{"SecondOfTwo", "b[. > 1]", 1, "3"},
                                           SelectCase{"NegativeIndex", "b", -1, nullptr},
                                           SelectCase{"CallersPrefixFromTheDocument", "p:b", 1, "5"},
                                           SelectCase{"Attribute", "@code", 0, "7"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ChildLookupTest, QualifiedLookupsChangeNoDocumentProperty) {
  // SelectionNamespaces holds the prefixes that XPath queries on the document may use. It is read
  // before and after, since a lookup that left its own binding there would change what callers'
  // queries mean.
  com::Variant before;
  ASSERT_EQ(m_document->getProperty(com::BString(u"SelectionNamespaces"), &before), com::S_OK);
  EXPECT_EQ(m_root.ChildCountInternal(CNode::Element, "urn:u", "b"), 2);
  m_root.InternalGetAt(CNode::Element, "urn:u", "b", 1);
  com::Variant after;
  ASSERT_EQ(m_document->getProperty(com::BString(u"SelectionNamespaces"), &after), com::S_OK);
  EXPECT_EQ(after.AsString(), before.AsString());
  // The library's prefix is bound for its own calls only.
  EXPECT_LT(ComErrorOf([&] { m_root.InternalSelect("xml-ostrel:b", 0); }), 0);
}

TEST(ChildLookupPrefixTest, ADocumentUsingTheLibrarysPrefixCannotRedirectItsQueries) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(
      "<r xmlns:xml-ostrel='urn:other'><xml-ostrel:b/><b xmlns='urn:u'/><b xmlns='urn:u'/></r>");
  TestNode root(document);
  // The document binds the library's prefix to urn:other. The count must come from the requested
  // URI: 2 for urn:u, not the single xml-ostrel:b.
  EXPECT_EQ(root.ChildCountInternal(CNode::Element, "urn:u", "b"), 2);
  EXPECT_EQ(root.ChildCountInternal(CNode::Element, "urn:other", "b"), 1);
}

TEST(ChildLookupPrefixTest, LookupsDoNotChangeTheTree) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument(kDocument);
  TestNode root(document);
  const std::string before = root.ToXMLString();
  // One call from each family is enough here: count, attribute test, position and query. The
  // serialised text before and after must be equal.
  root.ChildCountInternal(CNode::Element, "urn:u", "b");
  root.InternalHasChild(CNode::Attribute, "", "code");
  root.InternalGetAt(CNode::Element, "", "b", 1);
  root.InternalSelect("b", 1);
  EXPECT_EQ(root.ToXMLString(), before);
}

TEST(ChildLookupPrefixTest, AttributeLookupOnANonElementRaisesEPointer) {
  xmldom::IXMLDOMDocument2Ptr document = ParseDocument("<r>text</r>");
  TestNode root(document);
  // A text node has no attribute map. The three lookups raise E_POINTER for it and do not report
  // zero, false or an empty node.
  TestNode text(root, ChildAt(root.m_spNode, 0));
  EXPECT_EQ(ComErrorOf([&] { text.ChildCountInternal(CNode::Attribute, "", "a"); }), com::E_POINTER);
  EXPECT_EQ(ComErrorOf([&] { text.InternalHasChild(CNode::Attribute, "", "a"); }), com::E_POINTER);
  EXPECT_EQ(ComErrorOf([&] { text.InternalGetFirstChild(CNode::Attribute, "", "a"); }), com::E_POINTER);
}

}  // namespace
}  // namespace ostrel::testing
