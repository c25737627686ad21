// SPDX-License-Identifier: MIT
// Differential test of the typed child lookups (internal/xmldom/child_lookup.h)
// against the query forms they stand for, through the node objects, on
// random documents; and the cases they leave to the query.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core_test_support.h"
#include "internal/xmldom/child_lookup.h"
#include "random_document.h"

namespace xmldom {
namespace {

using testing::B;
using testing::Parse;

// Checks that the typed child lookups answer what the matching XPath selections or sibling walks
// answer. The fixture builds one random document per seed, gathers its nodes as contexts and takes
// the lookup from the document. The seeded tests then draw a context, a URI and a name, ask both
// sides and compare node pointers, counts, texts and result codes. The remaining tests use small
// fixed documents to pin which names, settings and objects lead to E_NOTIMPL, and which objects
// offer the interface at all.
constexpr std::string_view kBoundPrefix = "xml-ostrel";

// Null stands for "this object does not offer the lookup", which some tests below expect, so a
// refusal is not itself reported as a failure here.
IChildLookup* LookupOf(IXMLDOMNode* node) {
  void* lookup = nullptr;
  if (node->QueryInterface(kChildLookupIid, &lookup) != com::S_OK) return nullptr;
  return static_cast<IChildLookup*>(lookup);
}

// "name", or "xml-ostrel:name" with the prefix bound to `uri`, after `lead`.
std::string Step(std::string_view lead, const std::string& uri, const std::string& name) {
  std::string step(lead);
  // In XPath 1.0 a name test without a prefix matches only names in no namespace, so a non-empty
  // URI needs the prefix. For example "@", "urn:p" and "a" give "@xml-ostrel:a", while an empty
  // URI gives "@a".
  if (!uri.empty()) step.append(kBoundPrefix).append(":");
  return step + name;
}

IXMLDOMNodePtr SelectFirst(IXMLDOMNode* context, const std::string& uri, const std::string& query) {
  IXMLDOMNodePtr found;
  // The choice has to agree with Step: the prefix is bound here exactly when Step has written it
  // into the query.
  const HRESULT hr = uri.empty()
                         ? context->selectSingleNode(B(query), found.Receive())
                         : context->selectSingleNodeNS(B(query), B(kBoundPrefix), B(uri), found.Receive());
  // Success rather than S_OK is asked for, because a query without a match is a valid outcome; the
  // caller then gets an empty pointer.
  EXPECT_TRUE(com::SUCCEEDED(hr)) << query;
  return found;
}

std::int32_t SelectCount(IXMLDOMNode* context, const std::string& uri, const std::string& query) {
  IXMLDOMNodeListPtr found;
  const HRESULT hr = uri.empty() ? context->selectNodes(B(query), found.Receive())
                                 : context->selectNodesNS(B(query), B(kBoundPrefix), B(uri), found.Receive());
  // Unlike SelectFirst, this wants S_OK even when nothing matches: the result is then a list of
  // length 0.
  EXPECT_EQ(hr, com::S_OK) << query;
  // No real count is -1, so a list that never arrived cannot pass for an empty one.
  std::int32_t length = -1;
  if (found) {
    EXPECT_EQ(found->get_length(&length), com::S_OK);
  }
  return length;
}

// The walk the library made before the typed lookup: following siblings
// through nextSibling, the first element whose namespace URI and base name
// are the given ones.
IXMLDOMNodePtr WalkToNext(IXMLDOMNode* node, const std::string& uri, const std::string& local_name) {
  IXMLDOMNodePtr sibling;
  // The walk starts after the node itself, so a node that matches its own name is not returned.
  EXPECT_TRUE(com::SUCCEEDED(node->get_nextSibling(sibling.Receive())));
  while (sibling) {
    DOMNodeType type = NODE_INVALID;
    EXPECT_EQ(sibling->get_nodeType(&type), com::S_OK);
    BString sibling_uri;
    BString base_name;
    EXPECT_TRUE(com::SUCCEEDED(sibling->get_namespaceURI(&sibling_uri)));
    EXPECT_TRUE(com::SUCCEEDED(sibling->get_baseName(&base_name)));
    if (type == NODE_ELEMENT && testing::U8(sibling_uri) == uri && !base_name.IsAbsent() &&
        testing::U8(base_name) == local_name) {
      return sibling;
    }
    // Received into a second pointer because sibling is the object being called; it is replaced
    // only once the call is over.
    IXMLDOMNodePtr next;
    EXPECT_TRUE(com::SUCCEEDED(sibling->get_nextSibling(next.Receive())));
    sibling = next;
  }
  return {};
}

// The parameter is the seed. The document and each later draw come from the one generator in
// order, so adding or moving a draw changes everything that follows it for that seed.
class ChildLookupDifferential : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    m_random.seed(GetParam());
    m_text = testing::RandomDocument(m_random).Write();
    m_doc = Parse(m_text);
    IXMLDOMNodeListPtr all;
    // In XPath node() on the child axis yields neither the root nor attributes, so both are added
    // by name. The contexts thus include nodes that can have no children, and the document itself
    // keeps the list from being empty.
    ASSERT_EQ(m_doc->selectNodes(B("/ | //node() | //@*"), all.Receive()), com::S_OK);
    std::int32_t length = 0;
    ASSERT_EQ(all->get_length(&length), com::S_OK);
    for (std::int32_t i = 0; i < length; ++i) {
      IXMLDOMNodePtr node;
      ASSERT_EQ(all->get_item(i, node.Receive()), com::S_OK);
      // Keeping a pointer object for each node lets RandomContext hand out raw pointers that stay
      // valid for the whole test.
      m_contexts.push_back(node);
    }
    // Taken once from the document and then asked about contexts of every kind, not just about the
    // document.
    m_lookup = LookupOf(m_doc.get());
    ASSERT_NE(m_lookup, nullptr);
  }

  // Both bounds of the distribution are inclusive, hence n - 1: Pick(4) gives 0 to 3. n must be at
  // least 1, since 0 - 1 wraps round to the largest size_t.
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random); }
  IXMLDOMNode* RandomContext() { return m_contexts[Pick(m_contexts.size())].get(); }
  std::string RandomUri() {
    // Two extra picks follow the table: with k URIs, k means no namespace and k + 1 means the
    // fixed "urn:none".
    const std::size_t pick = Pick(testing::kUris.size() + 2);
    if (pick < testing::kUris.size()) return testing::kUris[pick];
    return pick == testing::kUris.size() ? std::string() : std::string("urn:none");
  }
  std::string RandomName() { return testing::kLocalNames[Pick(testing::kLocalNames.size())]; }

  std::mt19937 m_random;
  std::string m_text;
  IXMLDOMDocument2Ptr m_doc;
  std::vector<IXMLDOMNodePtr> m_contexts;
  IChildLookup* m_lookup = nullptr;
};

TEST_P(ChildLookupDifferential, ElementsAtPositionsAndCountsMatchTheirQueries) {
  for (int round = 0; round < 60; ++round) {
    IXMLDOMNode* context = RandomContext();
    const std::string uri = RandomUri();
    const std::string name = RandomName();
    const std::string what = Step("", uri, name) + " {" + uri + "} in " + m_text;
    std::int32_t count = -1;
    ASSERT_EQ(m_lookup->countElements(context, B(uri), B(name), &count), com::S_OK) << what;
    EXPECT_EQ(count, SelectCount(context, uri, Step("", uri, name))) << what;
    // In turn, as a positional walk asks, then a few out of turn.
    const std::int64_t positions[] = {1, 2, 3, 4, 5, 6, 7, 3, 1, 9, 0, -1, 2147483648};
    for (const std::int64_t position : positions) {
      IXMLDOMNodePtr typed;
      const HRESULT hr = m_lookup->elementAt(context, B(uri), B(name), position, typed.Receive());
      // S_FALSE means no such element. E_NOTIMPL is not accepted, so the generated names and URIs
      // must stay within what the fast path answers.
      ASSERT_TRUE(hr == com::S_OK || hr == com::S_FALSE) << what;
      // The predicate counts only the elements that pass the name test, so position 3 is the third
      // match and not the third child.
      const IXMLDOMNodePtr queried =
          SelectFirst(context, uri, Step("", uri, name) + "[position() = " + std::to_string(position) + "]");
      // Comparing addresses demands more than equal content: both routes have to return the same
      // object for the same node.
      EXPECT_EQ(typed.get(), queried.get()) << "position " << position << " of " << what;
      EXPECT_EQ(hr == com::S_OK, static_cast<bool>(typed)) << what;
    }
  }
}

TEST_P(ChildLookupDifferential, AttributesMatchTheirQueries) {
  const std::string names[] = {"x", "y", "lang"};
  for (int round = 0; round < 100; ++round) {
    IXMLDOMNode* context = RandomContext();
    // One round in four asks in the namespace that the xml prefix stands for. With "lang" one name
    // in three, xml:lang comes up in about one round in twelve, some 8 of the 100.
    const std::string uri = Pick(4) == 0 ? std::string("http://www.w3.org/XML/1998/namespace") : RandomUri();
    const std::string& name = names[Pick(std::size(names))];
    IXMLDOMNodePtr typed;
    // A context without attributes is no error: the call must still succeed and leave the pointer
    // empty, as the query does.
    ASSERT_TRUE(com::SUCCEEDED(m_lookup->attribute(context, B(uri), B(name), typed.Receive())));
    EXPECT_EQ(typed.get(), SelectFirst(context, uri, Step("@", uri, name)).get())
        << Step("@", uri, name) << " {" << uri << "} in " << m_text;
  }
}

TEST_P(ChildLookupDifferential, NextElementsMatchTheSiblingWalk) {
  for (int round = 0; round < 100; ++round) {
    IXMLDOMNode* node = RandomContext();
    const std::string uri = RandomUri();
    const std::string name = RandomName();
    IXMLDOMNodePtr typed;
    // The context may be an attribute or the document, which the lookup has to accept just as the
    // walk does.
    ASSERT_TRUE(com::SUCCEEDED(m_lookup->nextElement(node, B(uri), B(name), typed.Receive())));
    EXPECT_EQ(typed.get(), WalkToNext(node, uri, name).get()) << name << " {" << uri << "} in " << m_text;
  }
}

// The UTF-8 text lookups answer what the UTF-16 ones answer, text for text,
// for ASCII names; a name beyond ASCII is left to the UTF-16 ones.
TEST_P(ChildLookupDifferential, Utf8TextsMatchTheUtf16Ones) {
  for (int round = 0; round < 60; ++round) {
    IXMLDOMNode* context = RandomContext();
    const std::string uri = Pick(4) == 0 ? std::string("http://www.w3.org/XML/1998/namespace") : RandomUri();
    // A third of the names are "x" or "lang", so that the attribute lookups in the same round are
    // asked for attribute names too.
    const std::string name = Pick(3) == 0 ? std::string(Pick(2) == 0 ? "x" : "lang") : RandomName();
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return c > 0; });
    const std::string what = name + " {" + uri + "} in " + m_text;
    // For a name beyond ASCII the answer must be E_NOTIMPL whatever the UTF-16 lookup returned,
    // found or not.
    const auto expected = [&](HRESULT utf16) { return ascii ? utf16 : com::E_NOTIMPL; };
    for (const std::int64_t position : {1, 2, 3, 0}) {
      BString wide;
      // Filled beforehand so that a lookup which leaves the output alone on a miss fails the
      // comparison below.
      std::string utf8 = "left over";
      const HRESULT hr = m_lookup->textOfElementAt(context, B(uri), B(name), position, &wide);
      EXPECT_EQ(m_lookup->textOfElementAtUtf8(context, uri, name, position, &utf8), expected(hr)) << what;
      // After E_NOTIMPL the content of the output is not checked, so callers should not rely on
      // it.
      if (ascii) {
        EXPECT_EQ(utf8, testing::U8(wide)) << "position " << position << " of " << what;
      }
    }
    BString wide;
    std::string utf8 = "left over";
    const HRESULT hr = m_lookup->textOfAttribute(context, B(uri), B(name), &wide);
    EXPECT_EQ(m_lookup->textOfAttributeUtf8(context, uri, name, &utf8), expected(hr)) << "@" << what;
    if (ascii) {
      EXPECT_EQ(utf8, testing::U8(wide)) << "@" << what;
    }
  }
}

// The UTF-8 forms of the node lookups, of attribute presence and of the
// climb for a declaration's name answer what the UTF-16 ones answer.
TEST_P(ChildLookupDifferential, Utf8NodesAndNamesMatchTheUtf16Ones) {
  for (int round = 0; round < 60; ++round) {
    IXMLDOMNode* context = RandomContext();
    const std::string uri = RandomUri();
    const std::string name = Pick(3) == 0 ? std::string(Pick(2) == 0 ? "x" : "lang") : RandomName();
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return c > 0; });
    std::string what = name;
    what.append(" {").append(uri).append("} in ").append(m_text);
    const auto expected = [&](HRESULT utf16) { return ascii ? utf16 : com::E_NOTIMPL; };
    for (const std::int64_t position : {1, 2, 3, 0}) {
      IXMLDOMNodePtr wide;
      IXMLDOMNodePtr utf8;
      const HRESULT hr = m_lookup->elementAt(context, B(uri), B(name), position, wide.Receive());
      EXPECT_EQ(m_lookup->elementAtUtf8(context, uri, name, position, utf8.Receive()), expected(hr)) << what;
      if (ascii) {
        EXPECT_EQ(utf8.get(), wide.get()) << "position " << position << " of " << what;
      }
    }
    IXMLDOMNodePtr wideNext;
    IXMLDOMNodePtr utf8Next;
    const HRESULT next = m_lookup->nextElement(context, B(uri), B(name), wideNext.Receive());
    EXPECT_EQ(m_lookup->nextElementUtf8(context, uri, name, utf8Next.Receive()), expected(next)) << what;
    if (ascii) {
      EXPECT_EQ(utf8Next.get(), wideNext.get()) << "next " << what;
    }
    BString text;
    // Presence has no UTF-16 form here, so the result code of the text lookup serves as the
    // reference: the two must agree on found and not found.
    const HRESULT attribute = m_lookup->textOfAttribute(context, B(uri), B(name), &text);
    // Asked of a node that is no element, it leaves the answer to the map.
    DOMNodeType type{};
    ASSERT_EQ(context->get_nodeType(&type), com::S_OK);
    const HRESULT has = m_lookup->hasAttributeUtf8(context, uri, name);
    if (type != NODE_ELEMENT) {
      EXPECT_EQ(has, com::E_NOTIMPL) << "@" << what;
    } else if (ascii && attribute != com::E_NOTIMPL) {
      // When the UTF-16 lookup itself declines, or the name is beyond ASCII, there is nothing to
      // compare with and the presence answer is left unchecked.
      EXPECT_EQ(has, attribute) << "@" << what;
    }
    BString declared;
    std::string declaredUtf8 = "left over";
    // This lookup takes a value, the URI, and no name, so its result must match for each round
    // without the ASCII exception.
    const HRESULT climb = m_lookup->attributeNameWithValue(context, B(uri), &declared);
    EXPECT_EQ(m_lookup->attributeNameWithValueUtf8(context, uri, &declaredUtf8), climb)
        << uri << " in " << m_text;
    EXPECT_EQ(declaredUtf8, testing::U8(declared)) << uri << " in " << m_text;
  }
}

// The end of the range is exclusive: seeds 1 to 20, each run through the five tests above, make
// 100 test runs.
INSTANTIATE_TEST_SUITE_P(Seeds, ChildLookupDifferential, ::testing::Range(1u, 21u));

// Lookups whose query is not one the fast path answers are left to it.
struct LeftToTheQuery {
  // Also becomes the test's name, once its spaces are replaced, so it has to be unique among the
  // cases.
  const char* what;
  std::u16string localName;
  std::u16string namespaceURI;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct; without it a failure would show the parameter as raw bytes.
void PrintTo(const LeftToTheQuery& c, std::ostream* os) { *os << c.what; }

class ChildLookupLeavesToTheQuery : public ::testing::TestWithParam<LeftToTheQuery> {};

TEST_P(ChildLookupLeavesToTheQuery, AnswersNotImplemented) {
  // Holds both p:a and a, so that a lookup which split "p:a", expanded "*" or cut a name at its
  // NUL would find an element and return S_OK instead.
  const IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p'><p:a/><a/></r>");
  IXMLDOMElementPtr root = testing::Root(doc);
  IChildLookup* lookup = LookupOf(root.get());
  ASSERT_NE(lookup, nullptr);
  const BString name(GetParam().localName);
  const BString uri(GetParam().namespaceURI);
  IXMLDOMNodePtr node;
  std::int32_t count = -1;
  EXPECT_EQ(lookup->elementAt(root.get(), uri, name, 1, node.Receive()), com::E_NOTIMPL);
  EXPECT_EQ(lookup->countElements(root.get(), uri, name, &count), com::E_NOTIMPL);
  EXPECT_EQ(lookup->attribute(root.get(), uri, name, node.Receive()), com::E_NOTIMPL);
  // A declined lookup must not hand out a node either.
  EXPECT_EQ(node.get(), nullptr);
  const std::string name8 = testing::U8(name);
  const std::string uri8 = testing::U8(uri);
  std::string text;
  EXPECT_EQ(lookup->textOfElementAtUtf8(root.get(), uri8, name8, 1, &text), com::E_NOTIMPL);
  EXPECT_EQ(lookup->textOfAttributeUtf8(root.get(), uri8, name8, &text), com::E_NOTIMPL);
}

// The UTF-8 lookups take ASCII names only; others are for the UTF-16 ones.
TEST(ChildLookup, Utf8LookupsLeaveNamesBeyondAsciiToTheUtf16Ones) {
  const IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p' \xC3\xA9='1'><p:\xC3\xA9>t</p:\xC3\xA9></r>");
  IXMLDOMElementPtr root = testing::Root(doc);
  IChildLookup* lookup = LookupOf(root.get());
  BString wide;
  // The UTF-16 lookup finds the element, which shows that the E_NOTIMPL below means "not answered
  // here" and not "no such element".
  ASSERT_EQ(lookup->textOfElementAt(root.get(), B("urn:p"), B("\xC3\xA9"), 1, &wide), com::S_OK);
  EXPECT_EQ(testing::U8(wide), "t");
  std::string text;
  EXPECT_EQ(lookup->textOfElementAtUtf8(root.get(), "urn:p", "\xC3\xA9", 1, &text), com::E_NOTIMPL);
  EXPECT_EQ(lookup->textOfAttributeUtf8(root.get(), "", "\xC3\xA9", &text), com::E_NOTIMPL);
  // The name is plain ASCII here, so the null output is the only thing to object to, and it has
  // its own result code.
  EXPECT_EQ(lookup->textOfElementAtUtf8(root.get(), "urn:p", "a", 1, nullptr), com::E_POINTER);
}

// The strings with a NUL are built with an explicit length, 3 for a, NUL, b and 5 for the URI;
// from a bare literal they would end at the NUL and become the ordinary "a" and "urn".
INSTANTIATE_TEST_SUITE_P(
    Names, ChildLookupLeavesToTheQuery,
    ::testing::Values(LeftToTheQuery{"prefixed", u"p:a", u""}, LeftToTheQuery{"empty", u"", u""},
                      LeftToTheQuery{"wildcard", u"*", u"urn:p"}, LeftToTheQuery{"digit first", u"1a", u""},
                      LeftToTheQuery{"a path", u"a/b", u""},
                      LeftToTheQuery{"NUL in the name", std::u16string(u"a\0b", 3), u""},
                      LeftToTheQuery{"NUL in the URI", u"a", std::u16string(u"urn\0p", 5)}),
    [](const ::testing::TestParamInfo<LeftToTheQuery>& info) {
      std::string name;
      // GoogleTest allows only letters, digits and underscores in these names, so "digit first"
      // becomes "digit_first".
      for (char c : std::string(info.param.what)) name += c == ' ' ? '_' : c;
      return name;
    });

TEST(ChildLookup, ABrokenSelectionNamespacesValueIsLeftToTheQuery) {
  const IXMLDOMDocument2Ptr doc = Parse("<r><a/></r>");
  // The call fails, yet the lookup below declines because of it, even for a name that uses no
  // prefix.
  EXPECT_TRUE(com::FAILED(doc->setProperty(B("SelectionNamespaces"), Variant(B("xmlns:p=")))));
  IXMLDOMElementPtr root = testing::Root(doc);
  IXMLDOMNodePtr node;
  EXPECT_EQ(LookupOf(root.get())->elementAt(root.get(), B(""), B("a"), 1, node.Receive()), com::E_NOTIMPL);
  // The query itself reports the broken value.
  EXPECT_TRUE(com::FAILED(root->selectSingleNode(B("a"), node.Receive())));
}

// The attribute map of `element` and the declaration attribute xmlns:p in it.
struct DeclarationOfP {
  // Kept beside the node because one test also asks the map itself for the lookup.
  IXMLDOMNamedNodeMapPtr attributes;
  IXMLDOMNodePtr declaration;
};

DeclarationOfP DeclarationAttributeOf(IXMLDOMElement* element) {
  DeclarationOfP found;
  EXPECT_EQ(element->get_attributes(found.attributes.Receive()), com::S_OK);
  EXPECT_EQ(found.attributes->getNamedItem(B("xmlns:p"), found.declaration.Receive()), com::S_OK);
  return found;
}

TEST(ChildLookup, OnlyNodeObjectsOfTheServiceOfferIt) {
  const IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p' a='1'/>");
  IXMLDOMElementPtr root = testing::Root(doc);
  const auto [attributes, declaration] = DeclarationAttributeOf(root.get());
  ASSERT_TRUE(declaration);
  // The declaration is reached through the attribute map like any attribute, but it does not offer
  // the lookup.
  EXPECT_EQ(LookupOf(declaration.get()), nullptr);
  void* lookup = nullptr;
  EXPECT_EQ(attributes->QueryInterface(kChildLookupIid, &lookup), com::E_NOINTERFACE);
  EXPECT_NE(LookupOf(doc.get()), nullptr);
  // Document and element give the same lookup, so it can be taken from one node and asked about
  // another, as the fixture does.
  EXPECT_EQ(LookupOf(doc.get()), LookupOf(root.get()));
}

TEST(ChildLookup, AskedAboutAnotherObjectItIsLeftToTheQuery) {
  const IXMLDOMDocument2Ptr doc = Parse("<r xmlns:p='urn:p'><a/></r>");
  IXMLDOMElementPtr root = testing::Root(doc);
  const IXMLDOMNodePtr declaration = DeclarationAttributeOf(root.get()).declaration;
  ASSERT_TRUE(declaration);
  IXMLDOMNodePtr node;
  // The lookup comes from the root, but the node asked about is one that does not offer it. The
  // answer must be E_NOTIMPL, since S_FALSE would claim that there is no such element.
  EXPECT_EQ(LookupOf(root.get())->nextElement(declaration.get(), B(""), B("a"), node.Receive()),
            com::E_NOTIMPL);
  EXPECT_EQ(LookupOf(root.get())->elementAt(declaration.get(), B(""), B("a"), 1, node.Receive()),
            com::E_NOTIMPL);
}

}  // namespace
}  // namespace xmldom
