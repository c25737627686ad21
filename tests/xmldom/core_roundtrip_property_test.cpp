// SPDX-License-Identifier: MIT
// Property test: random sequences of DOM changes on random trees in two
// documents, some of them loaded with a random internal subset; afterwards
// every tree (and held detached subtrees) serialises to markup that parses
// back to the same namespace URIs, local names, prefixes and values, and
// every document to markup whose document type reads back the same.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "core_test_support.h"

namespace xmldom::testing {
namespace {

struct Namespace {
  const char* prefix;
  const char* uri;
};
// A prefix bound to two URIs and a default namespace make shadowing likely.
constexpr std::array<Namespace, 6> kNamespaces{
    {{"", ""}, {"", "urn:d"}, {"a", "urn:a"}, {"a", "urn:a2"}, {"b", "urn:b"}, {"", "urn:e"}}};
constexpr std::array<const char*, 4> kNames{"x", "y", "z", "w"};

// Pieces of attribute defaults and entity values, as written in the source
// (between double quotes): the characters a writer must escape or keep.
constexpr std::array<const char*, 16> kDefaultPieces{
    "a",     " ",    "'",     "&lt;",  "&gt;", "&amp;",    "&quot;",           "&apos;",
    "&#10;", "&#9;", "&#13;", "&#38;", "&e;",  "\xC3\xA9", "\xF0\x90\x80\x80", "&#x3C;"};
constexpr std::array<const char*, 12> kEntityPieces{
    "a", "<b>x</b>", "'", "&#34;", "&#39;", "&#37;", "&#60;", "&e;", "&amp;", "]]>", "\t", "\xC3\xA9"};
// Declarations with {v} for a value made of the pieces above.
constexpr std::array<const char*, 10> kDeclarations{"<!ATTLIST x a CDATA \"{d}\">",
                                                    "<!ATTLIST y b CDATA #FIXED \"{d}\" c (p|q) \"q\">",
                                                    "<!ATTLIST z n NMTOKENS \" p  q \">",
                                                    "<!ENTITY f \"{e}\">",
                                                    "<!ENTITY % g \"{e}\">",
                                                    "<!ELEMENT y (z|w)*>",
                                                    "<!NOTATION n{i} PUBLIC \"-//n'{i}\">",
                                                    "<!ENTITY s{i} SYSTEM \"s'{i}.xml\">",
                                                    "<!--{i} comment-->",
                                                    "<?pi{i} data \"{i}\"?>"};
class RandomEditor {
 public:
  explicit RandomEditor(std::uint32_t seed) : m_rng(seed) {
    for (auto& doc : m_docs) doc = FreshDocument();
  }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) Step();
  }

  const std::array<IXMLDOMDocument2Ptr, 2>& Documents() const { return m_docs; }

  std::vector<IXMLDOMNodePtr> Trees() {
    std::vector<IXMLDOMNodePtr> trees;
    for (auto& doc : m_docs) {
      IXMLDOMElementPtr root;
      if (doc->get_documentElement(root.Receive()) == com::S_OK) trees.emplace_back(root);
    }
    for (const auto& node : m_pool) {
      DOMNodeType type{};
      node->get_nodeType(&type);
      IXMLDOMNodePtr parent;
      node->get_parentNode(parent.Receive());
      if (type == NODE_ELEMENT && !parent) trees.push_back(node);
    }
    return trees;
  }

 private:
  IXMLDOMDocument2Ptr FreshDocument() {
    IXMLDOMDocument2Ptr doc = NewDocument();
    doc->put_preserveWhiteSpace(true);
    doc->put_validateOnParse(false);
    IXMLDOMNodePtr root;
    bool loaded = false;
    if (Pick(3) == 0) {
      doc->loadXML(B("<!DOCTYPE x [" + RandomSubset() + "]><x/>"), &loaded);
      EXPECT_TRUE(loaded) << "a generated internal subset does not load";
      root = Root(doc);
    } else {
      root = NewElement(doc);
      Append(doc.get(), root.get());
    }
    m_pool.push_back(root);
    return doc;
  }

  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }
  template <class C>
  const auto& Any(const C& c) {
    return c[static_cast<std::size_t>(Pick(static_cast<int>(c.size())))];
  }
  IXMLDOMDocument2Ptr& AnyDocument() { return m_docs[static_cast<std::size_t>(Pick(2))]; }

  std::string Pieces(const auto& pieces) {
    std::string value;
    for (int i = Pick(5); i >= 0; --i) value += Any(pieces);
    return value;
  }

  // Declarations in random order; the entity e, which values refer to, first.
  std::string RandomSubset() {
    std::string subset = "<!ENTITY e \"v\">";
    for (int i = Pick(6); i >= 0; --i) {
      std::string declaration = Any(kDeclarations);
      ReplaceAll(declaration, "{d}", Pieces(kDefaultPieces));
      ReplaceAll(declaration, "{e}", Pieces(kEntityPieces));
      ReplaceAll(declaration, "{i}", std::to_string(i));
      subset += declaration;
    }
    return subset;
  }

  static void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
      text.replace(at, from.size(), to);
    }
  }

  IXMLDOMNodePtr NewElement(const IXMLDOMDocument2Ptr& doc) {
    const Namespace& ns = Any(kNamespaces);
    std::string name = ns.prefix[0] != 0 ? std::string(ns.prefix) + ":" + Any(kNames) : Any(kNames);
    return NsNode(doc, NODE_ELEMENT, name, ns.uri);
  }

  IXMLDOMNodePtr NewNode(const IXMLDOMDocument2Ptr& doc) {
    switch (Pick(4)) {
      case 0: {
        IXMLDOMTextPtr text;
        doc->createTextNode(B(std::string("t") + Any(kNames)), text.Receive());
        return text;
      }
      case 1: {
        IXMLDOMCommentPtr comment;
        doc->createComment(B("c"), comment.Receive());
        return comment;
      }
      default:
        return NewElement(doc);
    }
  }

  IXMLDOMElementPtr AnyElement() {
    for (int tries = 0; tries < 8; ++tries) {
      IXMLDOMElementPtr element(Any(m_pool).get());
      if (element) return element;
    }
    m_pool.push_back(NewElement(AnyDocument()));
    return IXMLDOMElementPtr(m_pool.back().get());
  }

  IXMLDOMNodePtr NewAttribute(const IXMLDOMDocument2Ptr& doc) {
    const Namespace& ns = Any(kNamespaces);
    // Attributes take no default namespace: such an entry makes a plain one.
    const bool prefixed = ns.prefix[0] != 0;
    const std::string name = prefixed ? std::string(ns.prefix) + ":" + Any(kNames) : Any(kNames);
    IXMLDOMNodePtr attribute = NsNode(doc, NODE_ATTRIBUTE, name, prefixed ? ns.uri : "");
    attribute->put_text(B(std::string("n") + Any(kNames)));
    return attribute;
  }

  IXMLDOMNodePtr NewDeclaration(const IXMLDOMDocument2Ptr& doc) {
    const Namespace& ns = Any(kNamespaces);
    IXMLDOMAttributePtr declaration;
    doc->createAttribute(B(ns.prefix[0] != 0 ? std::string("xmlns:") + ns.prefix : "xmlns"),
                         declaration.Receive());
    declaration->put_text(B(ns.uri));
    return declaration;
  }

  // A copy of an attribute (or declaration) of some element, when it has any.
  IXMLDOMNodePtr CloneAnyAttribute() {
    IXMLDOMNamedNodeMapPtr attributes;
    AnyElement()->get_attributes(attributes.Receive());
    std::int32_t length = 0;
    attributes->get_length(&length);
    if (length == 0) return nullptr;
    IXMLDOMNodePtr attribute;
    attributes->get_item(Pick(length), attribute.Receive());
    IXMLDOMNodePtr clone;
    attribute->cloneNode(true, clone.Receive());
    return clone;
  }

  void PutAttribute(const IXMLDOMElementPtr& target, const IXMLDOMNodePtr& attribute) {
    if (!attribute) return;
    IXMLDOMNamedNodeMapPtr attributes;
    target->get_attributes(attributes.Receive());
    IXMLDOMNodePtr added;
    attributes->setNamedItem(attribute.get(), added.Receive());
  }

  // A fragment of new and pooled nodes, placed at the end or the front.
  void InsertFragment(const IXMLDOMElementPtr& target) {
    IXMLDOMDocumentFragmentPtr fragment;
    AnyDocument()->createDocumentFragment(fragment.Receive());
    IXMLDOMNodePtr out;
    for (int i = Pick(3); i >= 0; --i) {
      IXMLDOMNodePtr node = Pick(2) == 0 ? NewNode(AnyDocument()) : Any(m_pool);
      fragment->appendChild(node.get(), out.Receive());
    }
    IXMLDOMNodePtr first;
    target->get_firstChild(first.Receive());
    const Variant before = Pick(2) == 0 ? Variant() : Variant(static_cast<com::IUnknown*>(first.get()));
    target->insertBefore(fragment.get(), before, out.Receive());
  }

  // An attribute's text child joins the pool: later steps move it, write
  // the attribute's value over it or drop the attribute while it is held.
  void HoldAttributeText(const IXMLDOMElementPtr& target) {
    IXMLDOMNamedNodeMapPtr attributes;
    target->get_attributes(attributes.Receive());
    std::int32_t length = 0;
    attributes->get_length(&length);
    if (length == 0) return;
    IXMLDOMNodePtr attribute;
    attributes->get_item(Pick(length), attribute.Receive());
    IXMLDOMNodePtr text;
    if (attribute->get_firstChild(text.Receive()) == com::S_OK) m_pool.push_back(text);
  }

  void Step() {
    IXMLDOMElementPtr target = AnyElement();
    IXMLDOMNodePtr out;
    switch (Pick(17)) {
      case 0:
      case 1:
        m_pool.push_back(NewNode(AnyDocument()));
        break;
      case 2:
      case 3:
        target->appendChild(Any(m_pool).get(), out.Receive());
        break;
      case 4: {
        IXMLDOMNodePtr reference;
        target->get_firstChild(reference.Receive());
        target->insertBefore(Any(m_pool).get(), Variant(static_cast<com::IUnknown*>(reference.get())),
                             out.Receive());
        break;
      }
      case 5: {
        IXMLDOMNodePtr old;
        if (target->get_lastChild(old.Receive()) == com::S_OK)
          target->replaceChild(Any(m_pool).get(), old.get(), out.Receive());
        if (old) m_pool.push_back(old);
        break;
      }
      case 6: {
        IXMLDOMNodePtr child;
        if (target->get_firstChild(child.Receive()) == com::S_OK)
          target->removeChild(child.get(), out.Receive());
        if (child) m_pool.push_back(child);
        break;
      }
      case 7:
        if (Any(m_pool)->cloneNode(Pick(2) == 0, out.Receive()) == com::S_OK) m_pool.push_back(out);
        break;
      case 8: {
        const Namespace& ns = Any(kNamespaces);
        const std::string name = ns.prefix[0] != 0 ? std::string(ns.prefix) + ":" + Any(kNames) : Any(kNames);
        target->setAttribute(B(name), B(std::string("v") + Any(kNames)));
        break;
      }
      case 9: {
        const Namespace& ns = Any(kNamespaces);
        const std::string name = ns.prefix[0] != 0 ? std::string("xmlns:") + ns.prefix : "xmlns";
        if (Pick(3) == 0) {
          target->removeAttribute(B(name));
        } else {
          target->setAttribute(B(name), B(ns.uri));
        }
        break;
      }
      case 10:
        target->put_text(B(Pick(2) == 0 ? "" : "replaced"));
        break;
      case 11:
        PutAttribute(target, NewAttribute(AnyDocument()));
        break;
      case 12:
        PutAttribute(target, CloneAnyAttribute());
        break;
      case 13:
        PutAttribute(target, NewDeclaration(AnyDocument()));
        break;
      case 14:
        InsertFragment(target);
        break;
      case 15:
        HoldAttributeText(target);
        break;
      default:
        // The document's last reference goes; its nodes in the pool keep it.
        if (Pick(4) == 0) AnyDocument() = FreshDocument();
        break;
    }
    if (m_pool.size() > 40) m_pool.erase(m_pool.begin() + Pick(static_cast<int>(m_pool.size())));
  }

  std::mt19937 m_rng;
  std::array<IXMLDOMDocument2Ptr, 2> m_docs;
  std::vector<IXMLDOMNodePtr> m_pool;
};

std::string Property(IXMLDOMNode* node, HRESULT (IXMLDOMNode::*get)(BString*)) {
  BString value;
  (node->*get)(&value);
  return value.IsAbsent() ? "<absent>" : U8(value);
}

// prefix|local|uri of an element or attribute. Strings are appended, not
// concatenated: "x" + std::string(...) trips a GCC 12 -Wrestrict false positive.
std::string NamePart(IXMLDOMNode* node) {
  std::string part = Property(node, &IXMLDOMNode::get_prefix);
  part += '|';
  part += Property(node, &IXMLDOMNode::get_baseName);
  part += '|';
  part += Property(node, &IXMLDOMNode::get_namespaceURI);
  return part;
}

// Adjacent text as one node, "(#text ...)", then cleared.
void AppendText(std::string& text, std::string& out) {
  if (text.empty()) return;
  out += "(#text ";
  out += text;
  out += ')';
  text.clear();
}

// Name, namespace and value of a node, its ordinary attributes (declarations
// are left out: implicit ones become explicit when parsed) and its children,
// adjacent text joined as the parser joins it.
std::string Describe(IXMLDOMNode* node) {
  DOMNodeType type{};
  node->get_nodeType(&type);
  std::string out = "(";
  if (type != NODE_ELEMENT) {
    out += NodeName(node);
    out += ' ';
    out += NodeText(node);
    out += ')';
    return out;
  }
  out += NamePart(node);
  IXMLDOMNamedNodeMapPtr attributes;
  node->get_attributes(attributes.Receive());
  std::int32_t length = 0;
  attributes->get_length(&length);
  for (std::int32_t i = 0; i < length; ++i) {
    IXMLDOMNodePtr a;
    attributes->get_item(i, a.Receive());
    if (Property(a.get(), &IXMLDOMNode::get_namespaceURI) == "http://www.w3.org/2000/xmlns/") continue;
    out += ' ';
    out += NamePart(a.get());
    out += '=';
    out += NodeText(a.get());
  }
  out += ':';
  std::string text;
  IXMLDOMNodePtr child;
  node->get_firstChild(child.Receive());
  while (child) {
    DOMNodeType child_type{};
    child->get_nodeType(&child_type);
    if (child_type == NODE_TEXT) {
      text += NodeText(child.get());
    } else {
      AppendText(text, out);
      out += Describe(child.get());
    }
    IXMLDOMNodePtr next;
    child->get_nextSibling(next.Receive());
    child = next;
  }
  AppendText(text, out);
  out += ')';
  return out;
}

// The markup of the document type node, empty when there is none.
std::string DocumentTypeMarkup(const IXMLDOMDocument2Ptr& doc) {
  IXMLDOMNodePtr child;
  doc->get_firstChild(child.Receive());
  while (child) {
    DOMNodeType type{};
    child->get_nodeType(&type);
    if (type == NODE_DOCUMENT_TYPE) return Xml(child.get());
    IXMLDOMNodePtr next;
    child->get_nextSibling(next.Receive());
    child = next;
  }
  return {};
}

// A whole document with a document element serialises to markup that loads,
// with the same document type.
void ExpectDocumentReadsBack(const IXMLDOMDocument2Ptr& doc, std::uint32_t seed) {
  IXMLDOMElementPtr root;
  if (doc->get_documentElement(root.Receive()) != com::S_OK) return;
  const std::string markup = Xml(doc.get());
  IXMLDOMDocument2Ptr reparsed = NewDocument();
  reparsed->put_preserveWhiteSpace(true);
  reparsed->put_validateOnParse(false);
  bool ok = false;
  reparsed->loadXML(B(markup), &ok);
  ASSERT_TRUE(ok) << "seed " << seed << ": " << markup;
  EXPECT_EQ(DocumentTypeMarkup(reparsed), DocumentTypeMarkup(doc)) << "seed " << seed;
}

class RoundTrip : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(RoundTrip, SerialisedTreesParseBackUnchanged) {
  constexpr std::uint32_t kSequences = 250;
  for (std::uint32_t i = 0; i < kSequences; ++i) {
    const std::uint32_t seed = GetParam() * kSequences + i;
    RandomEditor editor(seed);
    editor.Run(30);
    for (const IXMLDOMNodePtr& tree : editor.Trees()) {
      const std::string markup = Xml(tree.get());
      IXMLDOMDocument2Ptr reparsed = NewDocument();
      reparsed->put_preserveWhiteSpace(true);
      bool ok = false;
      reparsed->loadXML(B(markup), &ok);
      ASSERT_TRUE(ok) << "seed " << seed << ": " << markup;
      ASSERT_EQ(Describe(Root(reparsed).get()), Describe(tree.get())) << "seed " << seed << ": " << markup;
    }
    for (const IXMLDOMDocument2Ptr& doc : editor.Documents()) ExpectDocumentReadsBack(doc, seed);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RoundTrip, ::testing::Range<std::uint32_t>(0, 12));

}  // namespace
}  // namespace xmldom::testing
