// SPDX-License-Identifier: MIT
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "objects/document.h"
#include "objects/failure.h"
#include "objects/library_services.h"
#include "objects/node_ops.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "objects/string_conversion.h"
#include "objects/utf8_cache.h"
#include "query/child_match.h"
#include "query/fast_path.h"
#include "query/ncname.h"
#include "query/positional_cursors.h"
#include "shared/implicit_namespace.h"
#include "tree/node_names.h"
#include "tree/node_text.h"

namespace xmldom::objects {
namespace {

// Eight bytes at a time: the names of generated code come through here on
// every lookup, and namespace URIs are long.
bool IsAsciiWithoutNul(std::string_view text) noexcept {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  std::size_t at = 0;
  for (; at + sizeof(std::uint64_t) <= text.size(); at += sizeof(std::uint64_t)) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + at, sizeof word);
    // A byte with its high bit set, or a zero byte (which borrows into it).
    if ((word & kHighBits) != 0 || ((word - kOnes) & ~word & kHighBits) != 0) return false;
  }
  for (; at < text.size(); ++at) {
    const char c = text[at];
    if (c == 0 || static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The name test a query form would resolve to, with the UTF-8 strings it
// views; E_NOTIMPL when no query form of the library's would be the fast
// path's (see the interface): then the caller's query decides, errors and
// all.
class PreparedTest {
 public:
  HRESULT Prepare(const BString& namespace_uri, const BString& local_name, bool name_must_be_ncname) {
    std::string_view name;
    std::string_view uri;
    if (com::FAILED(CachedUtf8(local_name, m_nameScratch, name)) ||
        com::FAILED(CachedUtf8(namespace_uri, m_uriScratch, uri))) {
      return E_NOTIMPL;
    }
    return Use(uri, name, name_must_be_ncname);
  }

  // The same for names in UTF-8, which must be ASCII without NUL: what
  // converts from UTF-16 as the same bytes (a NUL does not convert).
  HRESULT Prepare(std::string_view namespace_uri, std::string_view local_name, bool name_must_be_ncname) {
    if (!IsAsciiWithoutNul(namespace_uri) || !IsAsciiWithoutNul(local_name)) return E_NOTIMPL;
    return Use(namespace_uri, local_name, name_must_be_ncname);
  }

  const query::NameTest& test() const noexcept { return m_test; }
  std::string_view uri() const noexcept { return m_uri; }

 private:
  HRESULT Use(std::string_view namespace_uri, std::string_view local_name, bool name_must_be_ncname) {
    if (name_must_be_ncname && !query::IsNCName(local_name)) return E_NOTIMPL;
    m_test.localName = local_name;
    m_uri = namespace_uri;
    if (!m_uri.empty()) m_test.uri = m_uri;
    return S_OK;
  }

  std::string m_nameScratch;
  std::string m_uriScratch;
  std::string_view m_uri;
  query::NameTest m_test;
};

// The element test of the sibling walk: the base name and namespace URI
// the node reports, compared as the library compares them.
bool IsNamedElement(const xmlNode* node, const PreparedTest& prepared) noexcept {
  return node->type == XML_ELEMENT_NODE && tree::LocalName(node) == prepared.test().localName &&
         shared::View(tree::NamespaceHref(node)) == prepared.uri();
}

// The nodeName of `element`'s first attribute in map order whose nodeValue
// is `value` (ordinary attributes, then explicit declarations).
std::optional<std::string> AttributeNameWithValue(const xmlNode* element, std::string_view value) {
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    const xmlChar* only = tree::OnlyTextChild(reinterpret_cast<const xmlNode*>(a));
    const bool equal = only != nullptr ? shared::View(only) == value : tree::AttributeValue(a) == value;
    if (equal) return tree::QualifiedName(reinterpret_cast<const xmlNode*>(a));
  }
  for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
    if (shared::IsImplicit(ns) || shared::View(ns->href) != value) continue;
    return ns->prefix == nullptr ? std::string("xmlns") : "xmlns:" + std::string(shared::View(ns->prefix));
  }
  return std::nullopt;
}

// AttributeNameWithValue on `start` or the nearest element above it that
// has such an attribute.
std::optional<std::string> AttributeNameWithValueInScope(const xmlNode* start, std::string_view value) {
  for (const xmlNode* element = start; element != nullptr && element->type == XML_ELEMENT_NODE;
       element = element->parent) {
    if (std::optional<std::string> found = AttributeNameWithValue(element, value)) return found;
  }
  return std::nullopt;
}

// What a lookup stands for: one of the library's query forms, or the walk
// over following siblings (which takes any name and selects nothing).
enum class Form { kQuery, kSiblingWalk };

// Runs `answer(node, prepared test)` for a lookup asked about `object`, or
// answers E_NOTIMPL where the query would decide: an object that is not one
// of our nodes, a name the form does not take, and for the query forms a
// broken SelectionNamespaces value (which fails every selection).
template <class Name, class Answer>
HRESULT Lookup(IXMLDOMNode* object, const Name& namespace_uri, const Name& local_name, Form form,
               Answer&& answer) {
  return Guarded([&]() -> HRESULT {
    const xmlNodePtr node = NodeOf(object);
    if (node == nullptr) return E_NOTIMPL;
    if (form == Form::kQuery && !OwnerOf(node)->selection_namespaces_error().empty()) return E_NOTIMPL;
    PreparedTest prepared;
    if (const HRESULT hr = prepared.Prepare(namespace_uri, local_name, form == Form::kQuery); hr != S_OK)
      return hr;
    return answer(node, prepared);
  });
}

class ChildLookup final : public IChildLookup {
 public:
  HRESULT elementAt(IXMLDOMNode* parent, const BString& namespace_uri, const BString& local_name,
                    std::int64_t position, IXMLDOMNode** out) override {
    return ElementAt(parent, namespace_uri, local_name, position, out);
  }

  HRESULT elementAtUtf8(IXMLDOMNode* parent, std::string_view namespace_uri, std::string_view local_name,
                        std::int64_t position, IXMLDOMNode** out) override {
    return ElementAt(parent, namespace_uri, local_name, position, out);
  }

  HRESULT countElements(IXMLDOMNode* parent, const BString& namespace_uri, const BString& local_name,
                        std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    *out = 0;
    return Lookup(parent, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) {
                    query::PositionalCursors& cursors = OwnerOf(context)->selection_cache().cursors();
                    const std::size_t count = cursors.CountOf(context, prepared.test());
                    // A node list's length is 32 bits; a selection that long could not be made.
                    if (count > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
                      return E_NOTIMPL;
                    *out = static_cast<std::int32_t>(count);
                    return S_OK;
                  });
  }

  HRESULT nextElement(IXMLDOMNode* node, const BString& namespace_uri, const BString& local_name,
                      IXMLDOMNode** out) override {
    return NextElement(node, namespace_uri, local_name, out);
  }

  HRESULT nextElementUtf8(IXMLDOMNode* node, std::string_view namespace_uri, std::string_view local_name,
                          IXMLDOMNode** out) override {
    return NextElement(node, namespace_uri, local_name, out);
  }

  HRESULT attribute(IXMLDOMNode* element, const BString& namespace_uri, const BString& local_name,
                    IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Lookup(element, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) {
                    return ReturnNode(query::FirstMatchingAttribute(context, prepared.test()), out);
                  });
  }

  HRESULT textOfElementAt(IXMLDOMNode* parent, const BString& namespace_uri, const BString& local_name,
                          std::int64_t position, BString* text) override {
    if (text == nullptr) return FailNullOut();
    *text = BString();
    return Lookup(parent, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) -> HRESULT {
                    query::PositionalCursors& cursors = OwnerOf(context)->selection_cache().cursors();
                    const xmlNodePtr found = cursors.MatchAt(context, prepared.test(), position);
                    return found != nullptr ? GetText(found, text) : S_FALSE;
                  });
  }

  HRESULT textOfAttribute(IXMLDOMNode* element, const BString& namespace_uri, const BString& local_name,
                          BString* text) override {
    if (text == nullptr) return FailNullOut();
    *text = BString();
    return Lookup(element, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) -> HRESULT {
                    const xmlNodePtr found = query::FirstMatchingAttribute(context, prepared.test());
                    return found != nullptr ? GetText(found, text) : S_FALSE;
                  });
  }

  HRESULT textOfElementAtUtf8(IXMLDOMNode* parent, std::string_view namespace_uri,
                              std::string_view local_name, std::int64_t position,
                              std::string* text) override {
    if (text == nullptr) return FailNullOut();
    text->clear();
    return Lookup(parent, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) -> HRESULT {
                    query::PositionalCursors& cursors = OwnerOf(context)->selection_cache().cursors();
                    const xmlNodePtr found = cursors.MatchAt(context, prepared.test(), position);
                    return found != nullptr ? GetTextUtf8(found, *text) : S_FALSE;
                  });
  }

  HRESULT textOfAttributeUtf8(IXMLDOMNode* element, std::string_view namespace_uri,
                              std::string_view local_name, std::string* text) override {
    if (text == nullptr) return FailNullOut();
    text->clear();
    return Lookup(element, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) -> HRESULT {
                    const xmlNodePtr found = query::FirstMatchingAttribute(context, prepared.test());
                    return found != nullptr ? GetTextUtf8(found, *text) : S_FALSE;
                  });
  }

  // Asked for every element that generated code reads (does it carry an
  // xsi:type?): an element without attributes is answered at once.
  HRESULT hasAttributeUtf8(IXMLDOMNode* element, std::string_view namespace_uri,
                           std::string_view local_name) override {
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr node = NodeOf(element);
      if (node == nullptr || node->type != XML_ELEMENT_NODE) return E_NOTIMPL;
      if (node->properties == nullptr) return S_FALSE;
      PreparedTest prepared;
      if (const HRESULT hr = prepared.Prepare(namespace_uri, local_name, true); hr != S_OK) return hr;
      return query::FirstMatchingAttribute(node, prepared.test()) != nullptr ? S_OK : S_FALSE;
    });
  }

  HRESULT attributeNameWithValue(IXMLDOMNode* node, const BString& value, BString* name) override {
    if (name == nullptr) return FailNullOut();
    *name = BString();
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr start = NodeOf(node);
      if (start == nullptr) return E_NOTIMPL;
      std::string scratch;
      std::string_view wanted;
      if (com::FAILED(CachedUtf8(value, scratch, wanted))) return E_NOTIMPL;
      const std::optional<std::string> found = AttributeNameWithValueInScope(start, wanted);
      return found ? PutString(*found, name) : S_FALSE;
    });
  }

  HRESULT attributeNameWithValueUtf8(IXMLDOMNode* node, std::string_view value, std::string* name) override {
    if (name == nullptr) return FailNullOut();
    name->clear();
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr start = NodeOf(node);
      if (start == nullptr || !IsAsciiWithoutNul(value)) return E_NOTIMPL;
      std::optional<std::string> found = AttributeNameWithValueInScope(start, value);
      if (!found) return S_FALSE;
      *name = std::move(*found);
      return S_OK;
    });
  }

 private:
  // elementAt and nextElement for names in either form.
  template <class Name>
  static HRESULT ElementAt(IXMLDOMNode* parent, const Name& namespace_uri, const Name& local_name,
                           std::int64_t position, IXMLDOMNode** out) {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Lookup(parent, namespace_uri, local_name, Form::kQuery,
                  [&](xmlNodePtr context, const PreparedTest& prepared) {
                    query::PositionalCursors& cursors = OwnerOf(context)->selection_cache().cursors();
                    return ReturnNode(cursors.MatchAt(context, prepared.test(), position), out);
                  });
  }

  template <class Name>
  static HRESULT NextElement(IXMLDOMNode* node, const Name& namespace_uri, const Name& local_name,
                             IXMLDOMNode** out) {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    return Lookup(node, namespace_uri, local_name, Form::kSiblingWalk,
                  [&](xmlNodePtr from, const PreparedTest& prepared) {
                    if (!HasShownSiblings(from)) return S_FALSE;
                    // Every sibling of a node the DOM hands out is of a kind it hands out,
                    // so this sees what a walk through nextSibling would.
                    for (xmlNodePtr sibling = from->next; sibling != nullptr; sibling = sibling->next) {
                      if (IsNamedElement(sibling, prepared)) return ReturnNode(sibling, out);
                    }
                    return S_FALSE;
                  });
  }
};

}  // namespace

IChildLookup* ChildLookupService() noexcept {
  static ChildLookup service;
  return &service;
}

}  // namespace xmldom::objects
