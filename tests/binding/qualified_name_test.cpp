// SPDX-License-Identifier: MIT
// Qualified names against the namespaces in scope: which prefixes an
// element sees, how a name is written so that it keeps its meaning wherever
// the element goes, lists and unions of them, and xsi:nil and xsi:type.
#include <gtest/gtest.h>

#include <string>

#include "ostrel/binding.h"
#include "ostrel/com/variant.h"

namespace qualified_name_test {

using namespace ostrel::binding;

constexpr const char* kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// The loaded documents stay alive for the test's nodes.
class ScopeTest : public ::testing::Test {
 protected:
  // The fixture holds one document at a time and a second call replaces it. The tests that call
  // this twice use no node of the first document afterwards.
  ostrel::CAnyTypeNode Root(const std::string& xml) {
    class Doc : public ostrel::CDoc {
      void OnFinalizeRootElement(ostrel::CNode&) override {}
    } doc;
    m_document = doc.LoadFromString(xml);
    return ostrel::CAnyTypeNode(m_document);
  }
  // The first element child of `node`.
  static xmldom::IXMLDOMNodePtr FirstElement(ostrel::CNode& node) {
    // This takes the first child of whatever kind, so the XML of a test must put no text or white
    // space before the element it wants.
    xmldom::IXMLDOMNodePtr child;
    EXPECT_EQ(node.GetDOMNode()->get_firstChild(child.Receive()), com::S_OK);
    return child;
  }
  static std::string Markup(ostrel::CNode& node) { return node.ToXMLString(); }

  xmldom::IXMLDOMDocument2Ptr m_document;
};

// An element named with a prefix, or in a default namespace the DOM service
// declared for it without showing it, binds that prefix for its content.
TEST_F(ScopeTest, ElementNamesBindTheirPrefixes) {
  ostrel::CAnyTypeNode root = Root("<p:r xmlns:p='urn:p'><c xmlns='urn:d'/></p:r>");
  const CNamespaceScope atRoot(root.GetDOMNode());
  EXPECT_EQ(atRoot.UriOf("p"), "urn:p");
  // No default namespace is a valid state and gives an empty URI, whereas the unknown prefix q
  // gives no value at all. The default declared on the child must not show at its parent.
  EXPECT_EQ(atRoot.UriOf(""), "");
  EXPECT_EQ(atRoot.UriOf("q"), std::nullopt);
  // The xml prefix is bound everywhere without a declaration.
  EXPECT_EQ(atRoot.UriOf("xml"), "http://www.w3.org/XML/1998/namespace");
  EXPECT_EQ(CNamespaceScope(FirstElement(root)).UriOf(""), "urn:d");
  // A scratch element made in a namespace no declaration binds: the DOM
  // service declares it without showing the declaration.
  ostrel::CAnyTypeNode scratch;
  const xmldom::IXMLDOMDocument2Ptr document = ostrel::CDoc::GetDocument();
  xmldom::IXMLDOMNodePtr created;
  // The element gets its namespace from the last string argument, and no xmlns attribute is added
  // by hand. The scope therefore has to take the binding from the element's own name.
  ASSERT_EQ(document->createNode(com::Variant(static_cast<std::int16_t>(xmldom::NODE_ELEMENT)),
                                 com::BString(u"c"), com::BString(u"urn:d"), created.Receive()),
            com::S_OK);
  xmldom::IXMLDOMNodePtr placed;
  ASSERT_EQ(scratch.GetDOMNode()->appendChild(created.get(), placed.Receive()), com::S_OK);
  EXPECT_EQ(CNamespaceScope(placed).UriOf(""), "urn:d");
  // The binding belongs to the placed element and its content, so its parent still has no default
  // namespace.
  EXPECT_EQ(CNamespaceScope(scratch.GetDOMNode()).UriOf(""), "");
}

TEST_F(ScopeTest, BoundPrefixIsNeverTheDefaultNorAHiddenOne) {
  ostrel::CAnyTypeNode root = Root("<r xmlns='urn:u' xmlns:a='urn:u'><c xmlns:a='urn:v'/></r>");
  // Both the default and a stand for urn:u here. Only a is returned, because the result is meant
  // to be written before a colon.
  EXPECT_EQ(CNamespaceScope(root.GetDOMNode()).BoundPrefix("urn:u"), "a");
  // At the child, a is bound again to urn:v and so no longer reaches urn:u. Only the default
  // namespace is left for it, and that does not count.
  EXPECT_EQ(CNamespaceScope(FirstElement(root)).BoundPrefix("urn:u"), std::nullopt);
  EXPECT_EQ(CNamespaceScope(FirstElement(root)).BoundPrefix("urn:v"), "a");
}

TEST_F(ScopeTest, FreePrefixTakesThePreferredOneWhereItIsFree) {
  ostrel::CAnyTypeNode root = Root("<r xmlns:a='urn:u' xmlns:ns1='urn:v'/>");
  const CNamespaceScope scope(root.GetDOMNode());
  EXPECT_EQ(scope.FreePrefix("b"), "b");
  // a is taken, and so is ns1, the first generated name, which leaves ns2.
  EXPECT_EQ(scope.FreePrefix("a"), "ns2");
  // Prefixes that begin with xml are reserved, so this one is passed over although nothing binds
  // it.
  EXPECT_EQ(scope.FreePrefix("xmlfoo"), "ns2");
  EXPECT_EQ(scope.FreePrefix(), "ns2");
}

struct SWriteCase {
  const char* label;
  const char* xml;  // the name is written in the first child of the root
  CQName value;
  std::optional<std::string> text;  // none: it cannot be written there
  const char* declared;             // what the element then declares ("": nothing)
};
void PrintTo(const SWriteCase& c, std::ostream* os) { *os << c.label; }

class WritingQualifiedNames : public ScopeTest, public ::testing::WithParamInterface<SWriteCase> {};

// A name in a namespace gets a prefix, never the default namespace; a name
// in no namespace undeclares a default namespace in scope.
TEST_P(WritingQualifiedNames, KeepsTheirMeaningAtTheElement) {
  const SWriteCase& c = GetParam();
  ostrel::CAnyTypeNode root = Root(c.xml);
  const xmldom::IXMLDOMNodePtr element = FirstElement(root);
  const CNamespaceScope scope(element);
  // Writing may add a declaration to the element as a side effect, so the markup has to be taken
  // after this call and not before.
  EXPECT_EQ(lexical::FormatQName(c.value, scope), c.text);
  ostrel::CAnyTypeNode child(root, element);
  const std::string markup = Markup(child);
  if (*c.declared != 0) {
    EXPECT_NE(markup.find(c.declared), std::string::npos) << markup;
  } else {
    // An empty expectation means that the element is left as it was. That includes the case where
    // the name cannot be written: a failure must not leave a declaration behind.
    EXPECT_EQ(markup.find("xmlns:"), std::string::npos) << markup;
    EXPECT_EQ(markup.find("xmlns=\"\""), std::string::npos) << markup;
  }
  if (c.text) {
    // The scope made before the write is used again, so it has to see a declaration added since.
    // The prefix takes no part in the equality: a:x reads back equal to a value that was given
    // without a prefix.
    EXPECT_EQ(lexical::QName(*c.text, scope), c.value);
  }
}

// The two cases with a default namespace in scope differ in the element's own name. p:c keeps its
// meaning when xmlns="" is added to it, so x can be written there. A plain c is itself in the
// default namespace, which the same declaration would contradict, so nothing can be written.
INSTANTIATE_TEST_SUITE_P(
    Table, WritingQualifiedNames,
    ::testing::Values(
        SWriteCase{"PrefixInScope", "<r xmlns:a='urn:u'><c/></r>", {"urn:u", "x", {}}, "a:x", ""},
        SWriteCase{
            "NotTheDefault", "<r xmlns='urn:u'><c/></r>", {"urn:u", "x", {}}, "ns1:x", "xmlns:ns1=\"urn:u\""},
        SWriteCase{"ThePrefixItWasReadWith",
                   "<r xmlns='urn:u'><c/></r>",
                   {"urn:u", "x", "u"},
                   "u:x",
                   "xmlns:u=\"urn:u\""},
        SWriteCase{"NoNamespaceWithoutDefault", "<r><c/></r>", {"", "x", {}}, "x", ""},
        SWriteCase{"NoNamespaceUndeclaresTheDefault",
                   "<r xmlns='urn:u'><p:c xmlns:p='urn:p'/></r>",
                   {"", "x", {}},
                   "x",
                   "xmlns=\"\""},
        SWriteCase{"NoNamespaceNotInADefaultNamespaceElement",
                   "<r xmlns='urn:u'><c/></r>",
                   {"", "x", {}},
                   std::nullopt,
                   ""},
        SWriteCase{"XmlNamespace",
                   "<r><c/></r>",
                   {"http://www.w3.org/XML/1998/namespace", "lang", {}},
                   "xml:lang",
                   ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(ClarkNames, AreTheFormOfANameWithoutScope) {
  EXPECT_EQ(lexical::ClarkName("{urn:u}x"), (CQName{"urn:u", "x", {}}));
  // Empty braces say explicitly that the name is in no namespace.
  EXPECT_EQ(lexical::ClarkName("{}x"), (CQName{"", "x", {}}));
  EXPECT_EQ(lexical::ClarkName(" {urn:u}x "), (CQName{"urn:u", "x", {}}));
  // The part after the brace must be a local name, so a colon in it is refused.
  EXPECT_EQ(lexical::ClarkName("{urn:u}a:x"), std::nullopt);
  EXPECT_EQ(lexical::ClarkName("urn:u}x"), std::nullopt);
  EXPECT_EQ(lexical::ClarkName("{urn:u"), std::nullopt);
  // Only the form is tested, without any scope, so it does not matter whether the prefix a is
  // bound.
  EXPECT_TRUE(lexical::IsQNameForm("a:x"));
  EXPECT_TRUE(lexical::IsQNameForm("x"));
  EXPECT_FALSE(lexical::IsQNameForm("a:b:x"));
  EXPECT_FALSE(lexical::IsQNameForm("{u}x"));
}

using QNames = List<xs::QName>;
using Reference = Union<NoFacets, xs::Int, xs::QName>;

// The need for a scope passes from an item or a member to the list or union around it. One QName
// among the members is enough, even behind an Int.
static_assert(detail::kNeedsScope<QNames> && detail::kNeedsScope<Reference>);
static_assert(!detail::kNeedsScope<List<xs::Int>> && !detail::kNeedsScope<Union<NoFacets, xs::Int>>);

TEST_F(ScopeTest, AListOfNamesReadsAndWritesEachInScope) {
  ostrel::CAnyTypeNode read = Root("<r xmlns:a='urn:a' xmlns:b='urn:b'/>");
  const std::optional<QNames::Type> names = QNames::Parse("a:x  b:y z", CNamespaceScope(read.GetDOMNode()));
  ASSERT_TRUE(names);
  // z has no prefix and the element has no default namespace, so its URI is empty.
  EXPECT_EQ(*names, (QNames::Type{{"urn:a", "x", "a"}, {"urn:b", "y", "b"}, {"", "z", {}}}));
  // A single unbound prefix makes the whole list unreadable.
  EXPECT_FALSE(QNames::Parse("a:x nowhere:y", CNamespaceScope(read.GetDOMNode())));
  // Here b stands for urn:a, so the first name becomes b:x. The second was read with b, which is
  // now taken by another namespace, so it gets the generated ns1. z needs no prefix.
  ostrel::CAnyTypeNode written = Root("<r xmlns:b='urn:a'/>");
  // b stands for another namespace there.
  EXPECT_EQ(QNames::Format(*names, CNamespaceScope(written.GetDOMNode())), "b:x ns1:y z");
  // Describe is given no scope, so it spells out the namespace of each name in braces.
  EXPECT_EQ(QNames::Describe(*names), "{urn:a}x {urn:b}y {}z");
}

TEST_F(ScopeTest, AUnionKeepsANameByItsNamespace) {
  ostrel::CAnyTypeNode read = Root("<r xmlns='urn:d' xmlns:a='urn:a'/>");
  const CNamespaceScope there(read.GetDOMNode());
  // Int is tried first and its text is kept as it is. A name is turned into the form with braces,
  // because its prefix would mean nothing, or something else, at another element.
  EXPECT_EQ(Reference::Parse("5", there), "5");
  EXPECT_EQ(Reference::Parse("a:x", there), "{urn:a}x");
  // A name without a prefix takes the default namespace, as element names do.
  EXPECT_EQ(Reference::Parse("x", there), "{urn:d}x");
  EXPECT_EQ(Reference::Parse("nowhere:x", there), std::nullopt);
  // No scope is given here, so b:x is accepted by its form alone. Whether b is bound shows only on
  // writing.
  EXPECT_TRUE(Reference::IsValid("{urn:a}x") && Reference::IsValid("7") && Reference::IsValid("b:x"));
  // 1.5 is no int, and a name cannot begin with a digit.
  EXPECT_FALSE(Reference::IsValid("1.5"));
  EXPECT_TRUE(Reference::Equal("{urn:a}x", "{urn:a}x"));
  EXPECT_FALSE(Reference::Equal("{urn:a}x", "{urn:b}x"));
  EXPECT_TRUE(Reference::Equal("07", "7"));
  ostrel::CAnyTypeNode written = Root("<r xmlns:c='urn:a'/>");
  const CNamespaceScope here(written.GetDOMNode());
  EXPECT_EQ(Reference::Format("{urn:a}x", here), "c:x");
  EXPECT_EQ(Reference::Format("{}x", here), "x");
  EXPECT_EQ(Reference::Format("7", here), "7");
  // A value may also be set in prefixed form. It is looked up in the scope it is written to: c is
  // bound there and the text stays, while an unbound prefix gives no text at all.
  EXPECT_EQ(Reference::Format("c:y", here), "c:y");
  EXPECT_EQ(Reference::Format("nowhere:y", here), std::nullopt);
}

// --- xsi:nil and xsi:type ------------------------------------------------------------

struct SNilCase {
  const char* label;
  const char* element;
  // Empty when the attribute is absent, which is kept apart from an explicit false.
  std::optional<bool> nil;
};
void PrintTo(const SNilCase& c, std::ostream* os) { *os << c.label; }

class NilAttributes : public ScopeTest, public ::testing::WithParamInterface<SNilCase> {};

TEST_P(NilAttributes, ReadAsWritten) {
  ostrel::CAnyTypeNode root = Root(std::string("<r xmlns:xsi='") + kXsi + "'>" + GetParam().element + "</r>");
  ostrel::CAnyTypeNode element(root, FirstElement(root));
  EXPECT_EQ(NilAttribute(element), GetParam().nil);
  // IsNil folds the absent attribute and an explicit false into one answer.
  EXPECT_EQ(IsNil(element), GetParam().nil.value_or(false));
}

INSTANTIATE_TEST_SUITE_P(Table, NilAttributes,
                         ::testing::Values(SNilCase{"True", "<e xsi:nil='true'/>", true},
                                           SNilCase{"One", "<e xsi:nil=' 1 '/>", true},
                                           SNilCase{"False", "<e xsi:nil='false'>x</e>", false},
                                           SNilCase{"Absent", "<e>x</e>", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ScopeTest, SetNilTakesTheContentAndKeepsTheAttributes) {
  ostrel::CAnyTypeNode root = Root("<r a='1'><c/>text</r>");
  // A nil element must be empty, so both the child element and the text go, while the attribute a
  // stays.
  SetNil(root);
  EXPECT_EQ(Markup(root), std::string("<r xmlns:xsi=\"") + kXsi + "\" a=\"1\" xsi:nil=\"true\"/>");
  // Turning nil off rewrites the attribute as false. It neither removes it nor brings the content
  // back.
  SetNil(root, false);
  EXPECT_EQ(NilAttribute(root), false);
  ostrel::CAnyTypeNode kept = Root("<r><c/></r>");
  // With false there is no reason to empty the element, so the child c stays.
  SetNil(kept, false);
  EXPECT_EQ(Markup(kept), std::string("<r xmlns:xsi=\"") + kXsi + "\" xsi:nil=\"false\"><c/></r>");
}

TEST_F(ScopeTest, TypeAttributesAreQualifiedNames) {
  ostrel::CAnyTypeNode root = Root(std::string("<r xmlns:xsi='") + kXsi +
                                   "' xmlns:t='urn:t'><a xsi:type='t:T'/><b xsi:type='u:T'/><c/></r>");
  ostrel::CAnyTypeNode a(root, FirstElement(root));
  EXPECT_EQ(TypeAttribute(a), (CQName{"urn:t", "T", "t"}));
  xmldom::IXMLDOMNodePtr next;
  ASSERT_EQ(a.GetDOMNode()->get_nextSibling(next.Receive()), com::S_OK);
  ostrel::CAnyTypeNode b(root, next);
  // The prefix u is bound nowhere, so the type cannot be resolved. This is raised as an error, so
  // that it is not mistaken for the absent attribute that c shows below.
  EXPECT_THROW(TypeAttribute(b), ostrel::CXmlException);
  ASSERT_EQ(b.GetDOMNode()->get_nextSibling(next.Receive()), com::S_OK);
  ostrel::CAnyTypeNode c(root, next);
  EXPECT_EQ(TypeAttribute(c), std::nullopt);
  // No prefix is asked for, and the root already binds t to urn:t, so that one is used.
  SetTypeAttribute(c, {"urn:t", "D", {}});
  // This replaces the value that could not be read above, so writing must not depend on the old
  // one. Nothing binds urn:other yet, and the wanted prefix o is declared on b itself.
  SetTypeAttribute(b, {"urn:other", "E", "o"});
  EXPECT_EQ(TypeAttribute(c), (CQName{"urn:t", "D", "t"}));
  EXPECT_EQ(TypeAttribute(b), (CQName{"urn:other", "E", "o"}));
  EXPECT_NE(Markup(b).find("xmlns:o=\"urn:other\""), std::string::npos) << Markup(b);
}

}  // namespace qualified_name_test
