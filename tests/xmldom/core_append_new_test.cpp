// SPDX-License-Identifier: MIT
// The private appendNew: a node made, given its text and placed in one call,
// with its name, namespace URI and text in UTF-16 or in UTF-8, does what the DOM's own steps do
// (createNode, put_text, then setNamedItem or appendChild): the same result,
// the same error and the same tree.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

#include "core_test_support.h"
#include "internal/xmldom/tree_moves.h"

namespace xmldom::testing {
namespace {

using namespace std::string_view_literals;

// What adding a node left: the call's result and error, the markup of the
// node it placed and that of the whole document.
struct Added {
  HRESULT hr = com::S_OK;
  // Stays empty when the call succeeds, so a leftover description cannot make two successes
  // differ.
  std::string error;
  std::string placed;
  std::string document;
  // Compares all four members, so one EXPECT_EQ covers result, error, placed node and document.
  bool operator==(const Added&) const = default;
};

// The stream is set back to decimal after the result code, so later numbers in the failure message
// are not printed in hex.
void PrintTo(const Added& added, std::ostream* out) {
  *out << "hr " << std::hex << added.hr << std::dec << " [" << added.error << "] placed [" << added.placed
       << "] in [" << added.document << "]";
}

// One way of adding a node under `parent`; *placed receives the node.
using AddStep = std::function<HRESULT(IXMLDOMDocument2* doc, IXMLDOMNode* parent, IXMLDOMNode** placed)>;

// The DTD only declares an entity, whose content is read-only.
IXMLDOMDocument2Ptr Load(std::string_view xml) {
  IXMLDOMDocument2Ptr doc = NewDocument();
  EXPECT_EQ(doc->put_preserveWhiteSpace(true), com::S_OK);
  // A validating parse would refuse r and p, which the DTD does not declare as elements.
  EXPECT_EQ(doc->put_validateOnParse(false), com::S_OK);
  bool ok = false;
  EXPECT_EQ(doc->loadXML(B(xml), &ok), com::S_OK) << xml;
  EXPECT_TRUE(ok) << xml;
  return doc;
}

// The parent: the first element named p in document order, looked for
// below entity references too.
IXMLDOMNodePtr FindP(IXMLDOMNode* node) {
  DOMNodeType type{};
  node->get_nodeType(&type);
  if (type == NODE_ELEMENT) {
    // The base name leaves the prefix out, so x:p is found as well as p.
    BString base;
    node->get_baseName(&base);
    if (U8(base) == "p") return IXMLDOMNodePtr(node);
  }
  IXMLDOMNodePtr child;
  node->get_firstChild(child.Receive());
  while (child) {
    // A child's whole subtree is searched before its next sibling, which gives document order.
    if (IXMLDOMNodePtr found = FindP(child.get())) return found;
    IXMLDOMNodePtr next;
    child->get_nextSibling(next.Receive());
    child = next;
  }
  return {};
}

// Runs one way of adding on a freshly parsed document, so no way sees what another did. A document
// without p fails the test and returns a default Added instead of calling the step with a null
// parent.
Added Add(std::string_view document, const AddStep& add) {
  IXMLDOMDocument2Ptr doc = Load(document);
  IXMLDOMNodePtr parent = FindP(doc.get());
  EXPECT_TRUE(parent) << document;
  if (!parent) return {};
  // Clears the thread's error object, so a description read after a failure cannot be one left by
  // an earlier call.
  com::SetErrorInfo(nullptr);
  Added added;
  IXMLDOMNodePtr placed;
  added.hr = add(doc.get(), parent.get(), placed.Receive());
  // Read straight after the call, before the DOM is used again to write out the markup.
  added.error = com::FAILED(added.hr) ? LastErrorDescription() : "";
  // Tells a call that placed nothing from one that placed a node with empty markup, such as an
  // empty text node.
  added.placed = placed ? Xml(placed.get()) : "(none)";
  added.document = Xml(doc.get());
  return added;
}

// A node to add: its type, qualified name and namespace URI.
struct NodeKind {
  // Used in test names and failure messages only; the attribute table leaves it empty because its
  // cases have labels of their own.
  const char* label;
  DOMNodeType type;
  const char* name;
  const char* uri;
};

void PrintTo(const NodeKind& kind, std::ostream* out) { *out << kind.label; }

// The reference the other two ways are compared with: create the node, set its text, then place
// it. The first failing step returns its code, and as placing comes last, a refused name or text
// leaves the tree unchanged.
HRESULT ByDomSteps(IXMLDOMDocument2* doc, IXMLDOMNode* parent, const NodeKind& kind, const BString& text,
                   IXMLDOMNode** placed) {
  IXMLDOMNodePtr node;
  const Variant type(static_cast<std::int16_t>(kind.type));
  if (const HRESULT hr = doc->createNode(type, B(kind.name), B(kind.uri), node.Receive()); com::FAILED(hr))
    return hr;
  if (const HRESULT hr = node->put_text(text); com::FAILED(hr)) return hr;
  // An attribute is not a child of its element, so it goes through the attribute map, where
  // setNamedItem also replaces an attribute already there. Other node types are appended after the
  // last child.
  if (kind.type != NODE_ATTRIBUTE) return parent->appendChild(node.get(), placed);
  IXMLDOMNamedNodeMapPtr attributes;
  if (const HRESULT hr = parent->get_attributes(attributes.Receive()); com::FAILED(hr)) return hr;
  return attributes->setNamedItem(node.get(), placed);
}

// The name and namespace URI go in the form the text has.
HRESULT ByAppendNew(IXMLDOMDocument2* doc, IXMLDOMNode* parent, const NodeKind& kind,
                    const NewNodeString& text, IXMLDOMNode** placed) {
  void* moves = nullptr;
  // The private interface is asked for on the parent, the node that receives the new one.
  EXPECT_EQ(parent->QueryInterface(kTreeMovesIid, &moves), com::S_OK);
  const BString name = B(kind.name);
  const BString uri = B(kind.uri);
  // A non-null utf16() marks text in UTF-16; the name and URI then follow the same form, so one
  // call never mixes encodings.
  const bool utf16 = text.utf16() != nullptr;
  return static_cast<ITreeMoves*>(moves)->appendNew(
      doc, parent, kind.type, utf16 ? NewNodeString(name) : NewNodeString(kind.name),
      utf16 ? NewNodeString(uri) : NewNodeString(kind.uri), text, placed);
}

// The outcomes of the DOM's steps and of appendNew with each form of `text`.
struct ThreeWays {
  // The expected outcome, which both forms of appendNew must match.
  Added domSteps;
  Added utf16;
  Added utf8;
};

ThreeWays AddAllWays(std::string_view document, const NodeKind& kind, std::string_view text) {
  // Made from the same bytes as the UTF-8 form, so the ways differ only in encoding. This needs
  // valid UTF-8; malformed bytes are tested apart, in InvalidUtf8.
  const BString wide = B(text);
  return {Add(document, [&](IXMLDOMDocument2* doc, IXMLDOMNode* parent,
                            IXMLDOMNode** placed) { return ByDomSteps(doc, parent, kind, wide, placed); }),
          Add(document,
              [&](IXMLDOMDocument2* doc, IXMLDOMNode* parent, IXMLDOMNode** placed) {
                return ByAppendNew(doc, parent, kind, NewNodeString(wide), placed);
              }),
          Add(document, [&](IXMLDOMDocument2* doc, IXMLDOMNode* parent, IXMLDOMNode** placed) {
            // The string view selects the UTF-8 form, where the BString above selects UTF-16.
            return ByAppendNew(doc, parent, kind, NewNodeString(text), placed);
          })};
}

void ExpectAllAlike(const ThreeWays& ways) {
  EXPECT_EQ(ways.utf16, ways.domSteps);
  EXPECT_EQ(ways.utf8, ways.domSteps);
}

// For the Declaration kind the text is itself a namespace URI, so the text table is also tried as
// the value of xmlns:q. Kinds without a name of their own, such as text and comments, pass an
// empty one.
const NodeKind kKinds[] = {
    {"Element", NODE_ELEMENT, "e", ""},
    {"NamespacedElement", NODE_ELEMENT, "q:e", "urn:q"},
    {"Attribute", NODE_ATTRIBUTE, "a", ""},
    {"NamespacedAttribute", NODE_ATTRIBUTE, "q:a", "urn:q"},
    {"Declaration", NODE_ATTRIBUTE, "xmlns:q", ""},
    {"Text", NODE_TEXT, "", ""},
    {"CData", NODE_CDATA_SECTION, "", ""},
    {"Comment", NODE_COMMENT, "", ""},
    {"ProcessingInstruction", NODE_PROCESSING_INSTRUCTION, "pi", ""},
};

struct TextCase {
  const char* label;
  // A view keeps its length, so the Nul case holds all three bytes of a, NUL and z; a plain C
  // string would end after the a.
  std::string_view utf8;
};

void PrintTo(const TextCase& text, std::ostream* out) { *out << text.label; }

// Characters XML holds and characters it cannot, alone, after others and
// after eight or sixteen bytes that are checked together.
const TextCase kTexts[] = {
    {"Plain", "urn:plain"},
    {"Empty", ""},
    {"Accented", "caf\xC3\xA9"},
    {"Supplementary", "\xF0\x9F\x98\x80"},
    {"Whitespace", "\t\n\r "},
    {"Delete", "\x7F"},
    {"Control", "a\x01z"},
    {"Nul", "a\0z"sv},
    {"UFFFE", "\xEF\xBF\xBE"},
    {"UFFFF", "x\xEF\xBF\xBF"},
    {"ControlAfterAccented", "\xC3\xA9\x1F"},
    {"ControlBeforeUFFFE", "\x02\xEF\xBF\xBE"},
    {"UFFFEBeforeControl", "\xEF\xBF\xBE\x02"},
    {"ControlInTheFirstEight", "0123456\x1Fz"},
    {"ControlAfterSixteen", "0123456789abcdef\x0B"},
    {"AccentedAfterSixteen", "0123456789abcdef\xC3\xA9!"},
    {"EndsCData", "a]]>b"},
    {"DoubleHyphen", "a--b"},
    {"EndsProcessingInstruction", "x?>y"},
};

class TextInEitherForm : public ::testing::TestWithParam<std::tuple<NodeKind, TextCase>> {};

TEST_P(TextInEitherForm, ActsAsTheDomsOwnSteps) {
  const auto& [kind, text] = GetParam();
  // Only agreement is checked here, not which texts are refused; the outcomes stated outright
  // below pin down a few.
  ExpectAllAlike(AddAllWays("<r><p/></r>", kind, text.utf8));
}

// Nine kinds with nineteen texts make 171 tests, with names such as Element_Plain. A new kind or
// text is combined with the whole other table.
INSTANTIATE_TEST_SUITE_P(Texts, TextInEitherForm,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kTexts)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + "_" +
                                  std::get<1>(info.param).label;
                         });

// A few outcomes stated outright, so that the three ways cannot all go
// wrong alike.
TEST(TextInEitherForm, RefusesWhatXmlCannotHoldNamingTheCharacter) {
  const NodeKind element{"Element", NODE_ELEMENT, "e", ""};
  // The refused character follows a two-byte one, so the message shows that characters are decoded
  // correctly before they are judged.
  const ThreeWays control = AddAllWays("<r><p/></r>", element, "\xC3\xA9\x01");
  EXPECT_EQ(control.utf8.hr, com::E_INVALIDARG);
  EXPECT_EQ(control.utf8.error, "The text contains the character U+0001, which XML cannot hold");
  // Even the element is absent: a refused text must not leave an empty e behind. The line feed at
  // the end belongs to the markup of the whole document.
  EXPECT_EQ(control.utf8.document, "<r><p/></r>\n");
  const ThreeWays non_character = AddAllWays("<r><p/></r>", element, "ok\xEF\xBF\xBF");
  EXPECT_EQ(non_character.utf8.error, "The text contains the character U+FFFF, which XML cannot hold");
  const ThreeWays accepted = AddAllWays("<r><p/></r>", element, "caf\xC3\xA9");
  EXPECT_EQ(accepted.utf8.hr, com::S_OK);
  EXPECT_EQ(accepted.utf8.document, "<r><p><e>caf\xC3\xA9</e></p></r>\n");
}

class InvalidUtf8 : public ::testing::TestWithParam<std::tuple<NodeKind, TextCase>> {};

TEST_P(InvalidUtf8, IsRefusedAndNothingIsPlaced) {
  const NodeKind& kind = std::get<0>(GetParam());
  const TextCase& text = std::get<1>(GetParam());
  // Only the UTF-8 form runs here, since malformed UTF-8 has no UTF-16 counterpart to compare
  // with. The result, message and unchanged tree are therefore stated directly, and they are the
  // same for each kind of node.
  const Added added =
      Add("<r><p/></r>", [&](IXMLDOMDocument2* doc, IXMLDOMNode* parent, IXMLDOMNode** placed) {
        return ByAppendNew(doc, parent, kind, NewNodeString(text.utf8), placed);
      });
  EXPECT_EQ(added.hr, com::E_NO_UNICODE_TRANSLATION);
  EXPECT_EQ(added.error, "The text is not valid UTF-8");
  EXPECT_EQ(added.placed, "(none)");
  EXPECT_EQ(added.document, "<r><p/></r>\n");
}

// Each entry breaks UTF-8 in its own way: a byte that occurs nowhere in it, a lead byte without
// its continuation, a surrogate, and a character written in more bytes than it needs.
const TextCase kInvalidUtf8[] = {
    {"InvalidByte", "ab\xFF"},
    {"Truncated", "ok\xC3"},
    {"EncodedSurrogate", "\xED\xA0\x80"},
    {"Overlong", "\xC0\xAF"},
};

INSTANTIATE_TEST_SUITE_P(Texts, InvalidUtf8,
                         ::testing::Combine(::testing::ValuesIn(kKinds), ::testing::ValuesIn(kInvalidUtf8)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + "_" +
                                  std::get<1>(info.param).label;
                         });

// Attributes where the element has some already, or where namespaces are
// declared, or where the element cannot be changed.
struct AttributeCase {
  const char* label;
  const char* document;
  // Built with an empty label; the one above names the case.
  NodeKind attribute;
};

void PrintTo(const AttributeCase& c, std::ostream* out) { *out << c.label; }

constexpr const char* kXmlNs = "http://www.w3.org/XML/1998/namespace";

// These cases vary what p already holds and what is declared on it, above it or below it. An
// attribute's identity is its namespace URI and local name, so y:a in urn:x meets an existing x:a
// in urn:x, but y:a in urn:y does not. In ReadOnlyElement p exists only inside the entity's
// content, which FindP reaches through the reference.
const AttributeCase kAttributeCases[] = {
    {"New", "<r><p b='1'/></r>", {"", NODE_ATTRIBUTE, "a", ""}},
    {"SameName", "<r><p a='old' b='1'/></r>", {"", NODE_ATTRIBUTE, "a", ""}},
    {"SameQualifiedName",
     "<r xmlns:x='urn:x'><p x:a='old' b='1'/></r>",
     {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"SameLocalNameAndUri",
     "<r xmlns:x='urn:x'><p b='1' x:a='old'/></r>",
     {"", NODE_ATTRIBUTE, "y:a", "urn:x"}},
    {"SameLocalNameOtherUri", "<r xmlns:x='urn:x'><p x:a='old'/></r>", {"", NODE_ATTRIBUTE, "y:a", "urn:y"}},
    {"PrefixInScope", "<r xmlns:x='urn:x'><p/></r>", {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"PrefixDeclaredOnTheElement", "<r><p xmlns:x='urn:x'/></r>", {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"PrefixNotInScope", "<r><p><c x:b='1' xmlns:x='urn:x'/></p></r>", {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"PrefixBoundOtherwiseAbove",
     "<r xmlns:x='urn:other'><p><c x:b='1'/></p></r>",
     {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"PrefixBoundOtherwiseOnTheElement",
     "<r><p xmlns:x='urn:other'/></r>",
     {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"PrefixOfTheElementBoundOtherwise",
     "<r><x:p xmlns:x='urn:other'/></r>",
     {"", NODE_ATTRIBUTE, "x:a", "urn:x"}},
    {"DefaultNamespaceAround", "<r xmlns='urn:d'><p/></r>", {"", NODE_ATTRIBUTE, "a", ""}},
    {"XmlPrefix", "<r><p/></r>", {"", NODE_ATTRIBUTE, "xml:lang", kXmlNs}},
    {"XmlPrefixOtherUri", "<r><p/></r>", {"", NODE_ATTRIBUTE, "xml:lang", "urn:x"}},
    {"PrefixWithoutUri", "<r><p/></r>", {"", NODE_ATTRIBUTE, "x:a", ""}},
    {"UriWithoutPrefix", "<r><p/></r>", {"", NODE_ATTRIBUTE, "a", "urn:x"}},
    {"InvalidName", "<r><p/></r>", {"", NODE_ATTRIBUTE, "1a", ""}},
    {"XmlnsPrefixedName", "<r><p/></r>", {"", NODE_ATTRIBUTE, "xmlns:q", ""}},
    {"XmlnsDefault", "<r><p/></r>", {"", NODE_ATTRIBUTE, "xmlns", ""}},
    {"XmlnsReplaced", "<r><p xmlns:q='urn:old'/></r>", {"", NODE_ATTRIBUTE, "xmlns:q", ""}},
    {"XmlnsInItsNamespace", "<r><p/></r>", {"", NODE_ATTRIBUTE, "xmlns:q", "http://www.w3.org/2000/xmlns/"}},
    {"ReadOnlyElement", "<!DOCTYPE r [<!ENTITY e '<p b=\"1\"/>'>]><r>&e;</r>", {"", NODE_ATTRIBUTE, "a", ""}},
};

class AttributeAppended : public ::testing::TestWithParam<AttributeCase> {};

TEST_P(AttributeAppended, ActsAsTheDomsOwnSteps) {
  // The value looks like a URI because some cases add xmlns declarations, where it becomes the
  // namespace that is bound.
  ExpectAllAlike(AddAllWays(GetParam().document, GetParam().attribute, "urn:v"));
}

INSTANTIATE_TEST_SUITE_P(Cases, AttributeAppended, ::testing::ValuesIn(kAttributeCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The outcomes the cases above compare, stated for a few.
TEST(AttributeAppended, ReplacesTheSameAttributeInItsPlace) {
  // y:a and x:a are both a in urn:x, so the new attribute takes the old one's place between b and
  // c and brings its own prefix. Nothing binds y yet, so the markup also declares xmlns:y on p.
  const ThreeWays same = AddAllWays("<r xmlns:x='urn:x'><p b='1' x:a='old' c='2'/></r>",
                                    {"", NODE_ATTRIBUTE, "y:a", "urn:x"}, "new");
  EXPECT_EQ(same.utf8.hr, com::S_OK);
  EXPECT_EQ(same.utf8.placed, "y:a=\"new\"");
  EXPECT_EQ(same.utf8.document,
            "<r xmlns:x=\"urn:x\"><p xmlns:y=\"urn:x\" b=\"1\" y:a=\"new\" c=\"2\"/></r>\n");
}

TEST(AttributeAppended, RefusesAPrefixTheElementBindsOtherwise) {
  // p itself binds x to urn:other and cannot declare x a second time for urn:x. The call fails
  // instead of choosing another prefix, and the element keeps its declaration.
  const ThreeWays conflict =
      AddAllWays("<r><p xmlns:x='urn:other'/></r>", {"", NODE_ATTRIBUTE, "x:a", "urn:x"}, "v");
  EXPECT_EQ(conflict.utf8.hr, com::E_INVALIDARG);
  EXPECT_EQ(conflict.utf8.placed, "(none)");
  EXPECT_EQ(conflict.utf8.document, "<r><p xmlns:x=\"urn:other\"/></r>\n");
}

}  // namespace
}  // namespace xmldom::testing
