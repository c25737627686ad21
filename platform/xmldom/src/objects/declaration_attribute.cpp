// SPDX-License-Identifier: MIT
#include "objects/declaration_attribute.h"

#include <algorithm>
#include <vector>

#include "objects/document.h"
#include "objects/node_list.h"
#include "objects/node_objects.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "objects/string_conversion.h"
#include "tree/construction_rules.h"
#include "tree/namespaces.h"

namespace xmldom::objects {
namespace {

// Implements the attribute object for a namespace declaration, which switches between two states.
// While attached it reads prefix and URI from the element's xmlNs entry; while detached it reads
// its own copies. The getters go through PrefixXml, Href and Name, so they need not know the
// state. For finds or creates the attached object, and Detach and Attach move it between states,
// each taking the new hold (element proxy or document count) before giving up the old one.
std::string EscapeAttributeValue(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '"':
        out += "&quot;";
        break;
      // A parser turns a literal line feed, carriage return or tab in an attribute value into a
      // space, so these three are written as character references to survive a reparse.
      case '\n':
        out += "&#10;";
        break;
      case '\r':
        out += "&#13;";
        break;
      case '\t':
        out += "&#9;";
        break;
      default:
        out += c;
        break;
    }
  }
  return out;
}

}  // namespace

// The element must already have its proxy, which For ensures. The list entry comes first: if
// push_back throws, no reference has been taken yet.
DeclarationAttribute::DeclarationAttribute(xmlNodePtr element, xmlNsPtr ns) : m_element(element), m_ns(ns) {
  ElementObject(element)->declarations().push_back(this);
  static_cast<IXMLDOMNode*>(element->_private)->AddRef();
}

DeclarationAttribute::DeclarationAttribute(tree::DocState* state, std::optional<std::string> prefix,
                                           std::string href)
    : m_state(state), m_prefix(std::move(prefix)), m_href(std::move(href)) {
  tree::AddProxies(m_state, 1);
}

DeclarationAttribute::~DeclarationAttribute() {
  if (attached()) {
    auto& list = ElementObject(m_element)->declarations();
    // Unlisted before the Release below, which may destroy the proxy that owns this list.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    static_cast<IXMLDOMNode*>(m_element->_private)->Release();
  } else {
    tree::DropProxies(m_state, 1);
  }
}

// Both paths hand out one reference: an existing object is counted up, a new one starts with a
// count of one.
DeclarationAttribute* DeclarationAttribute::For(xmlNodePtr element, xmlNsPtr ns) {
  IXMLDOMNode* holder = Wrap(element);  // makes sure the element has a proxy
  DeclarationAttribute* found = ElementObject(element)->FindDeclaration(ns);
  if (found != nullptr) {
    found->AddRef();
  } else {
    found = new DeclarationAttribute(element, ns);
  }
  // Not the last reference to the proxy, since the attached object found or made above holds its
  // own.
  holder->Release();
  return found;
}

// Null means the default declaration, "xmlns". The pointer is borrowed from the xmlNs or from
// m_prefix, so it must not be kept across Attach, Detach or a change of the declaration.
const xmlChar* DeclarationAttribute::PrefixXml() const noexcept {
  if (attached()) return m_ns->prefix;
  return m_prefix ? Xml(*m_prefix) : nullptr;
}

std::string DeclarationAttribute::Href() const {
  if (attached()) return std::string(View(m_ns->href));
  return m_href;
}

std::string DeclarationAttribute::Name() const {
  const xmlChar* prefix = PrefixXml();
  if (prefix == nullptr) return "xmlns";
  return "xmlns:" + std::string(View(prefix));
}

// Must run while the xmlNs is still allocated, because prefix and URI are copied out of it. The
// copies are made in locals first, so a failed allocation leaves the object attached and
// unchanged.
void DeclarationAttribute::Detach() {
  if (!attached()) return;
  std::optional<std::string> prefix;
  if (m_ns->prefix != nullptr) prefix = std::string(View(m_ns->prefix));
  std::string href(View(m_ns->href));
  m_state = tree::StateOf(m_element);
  // Counted in the document before the element's proxy is released, so the object is never without
  // a hold on either.
  tree::AddProxies(m_state, 1);
  m_prefix = std::move(prefix);
  m_href = std::move(href);
  xmlNodePtr element = m_element;
  auto& list = ElementObject(element)->declarations();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  m_element = nullptr;
  m_ns = nullptr;
  // Comes last because it may destroy the proxy whose list was just edited; the local copy is
  // needed as m_element is already null.
  static_cast<IXMLDOMNode*>(element->_private)->Release();
}

// Call only on a detached object: m_state is taken as the count to drop. If listing the object
// fails, the proxy reference is returned and the object stays detached as it was.
void DeclarationAttribute::Attach(xmlNodePtr element, xmlNsPtr ns) {
  IXMLDOMNode* holder = Wrap(element);
  try {
    ElementObject(element)->declarations().push_back(this);
  } catch (...) {
    holder->Release();
    throw;
  }
  tree::DocState* previous = m_state;
  m_element = element;
  m_ns = ns;
  m_state = nullptr;
  m_prefix.reset();
  m_href.clear();
  (void)holder;  // the reference held while attached
  tree::DropProxies(previous, 1);
}

xmlDocPtr DeclarationAttribute::Doc() const noexcept { return attached() ? m_element->doc : m_state->doc; }

HRESULT DeclarationAttribute::QueryInterface(const IID& iid, void** out) {
  if (out == nullptr) return E_POINTER;
  // Gives the concrete object without counting a reference, unlike the interfaces below, so the
  // caller must not release it.
  if (iid == kDeclarationIid) {
    *out = this;
    return S_OK;
  }
  // IUnknown is answered with the IXMLDOMNode pointer every time, so comparing IUnknown pointers
  // tells whether two interfaces belong to one object.
  if (iid == com::IUnknown::iid || iid == IXMLDOMNode::iid) {
    *out = static_cast<IXMLDOMNode*>(this);
  } else if (iid == IXMLDOMAttribute::iid) {
    *out = static_cast<IXMLDOMAttribute*>(this);
  } else if (iid == com::ISupportErrorInfo::iid) {
    *out = static_cast<com::ISupportErrorInfo*>(this);
  } else {
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ++m_count;
  return S_OK;
}

std::uint32_t DeclarationAttribute::Release() {
  // Kept in a local because m_count is gone after the delete.
  const std::uint32_t remaining = --m_count;
  if (remaining == 0) delete this;
  return remaining;
}

HRESULT DeclarationAttribute::NoNode(IXMLDOMNode** out) noexcept {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return S_FALSE;
}

HRESULT DeclarationAttribute::NoChildren() noexcept {
  return Fail(E_FAIL, "A namespace declaration attribute cannot have children");
}

HRESULT DeclarationAttribute::Unsupported() noexcept {
  return Fail(E_FAIL, "This call is not supported on a namespace declaration attribute");
}

HRESULT DeclarationAttribute::get_nodeName(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return PutString(Name(), out); });
}

HRESULT DeclarationAttribute::get_nodeValue(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return PutString(Href(), out); });
}

// The new URI is checked against the prefix in either state before anything changes. Detached,
// only the object's own string is replaced; attached, the element must also be writable, and the
// declaration is made again on it under the same prefix.
HRESULT DeclarationAttribute::put_nodeValue(const BString& value) {
  return Guarded([&]() -> HRESULT {
    std::string href;
    if (const HRESULT hr = ToUtf8Content(value, href); com::FAILED(hr)) return hr;
    if (const HRESULT hr = tree::CheckDeclaration(View(PrefixXml()), href); com::FAILED(hr)) return hr;
    if (!attached()) {
      m_href = std::move(href);
      return S_OK;
    }
    if (const HRESULT hr = CheckWritable(m_element); com::FAILED(hr)) return hr;
    xmlNsPtr bound = nullptr;
    const HRESULT hr = tree::Declare(m_element, m_ns->prefix, Xml(href), true, &bound);
    if (com::FAILED(hr)) return hr;
    // Reached only when the declaration succeeded; a detached object returns earlier, as it is not
    // part of the tree.
    tree::TreeChanged(m_element->doc);
    return S_OK;
  });
}

HRESULT DeclarationAttribute::get_nodeType(DOMNodeType* out) {
  if (out == nullptr) return FailNullOut();
  *out = NODE_ATTRIBUTE;
  return S_OK;
}

HRESULT DeclarationAttribute::get_nodeTypeString(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return PutString("attribute", out); });
}

HRESULT DeclarationAttribute::get_namespaceURI(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return PutString(xmldom::kXmlnsNamespace, out); });
}

// For "xmlns:p" the prefix is "xmlns" and the base name "p". For plain "xmlns" the prefix is
// absent and the base name is "xmlns".
HRESULT DeclarationAttribute::get_prefix(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return PrefixXml() == nullptr ? PutAbsent(out) : PutString("xmlns", out); });
}

HRESULT DeclarationAttribute::get_baseName(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] {
    const xmlChar* prefix = PrefixXml();
    return PutString(prefix == nullptr ? std::string_view("xmlns") : View(prefix), out);
  });
}

// With prefix p and URI a&b this gives xmlns:p="a&amp;b".
HRESULT DeclarationAttribute::get_xml(BString* out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] { return PutString(Name() + "=\"" + EscapeAttributeValue(Href()) + "\"", out); });
}

// Answers an empty list, not a null pointer, so callers can iterate without a special case.
HRESULT DeclarationAttribute::get_childNodes(IXMLDOMNodeList** out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] {
    *out = NewSnapshotList({});
    return S_OK;
  });
}

HRESULT DeclarationAttribute::get_attributes(IXMLDOMNamedNodeMap** out) {
  if (out == nullptr) return FailNullOut();
  *out = nullptr;
  return S_FALSE;
}

HRESULT DeclarationAttribute::get_ownerDocument(IXMLDOMDocument2** out) {
  if (out == nullptr) return FailNullOut();
  Document* document = OwnerOf(Doc());
  document->AddRef();
  *out = document;
  return S_OK;
}

HRESULT DeclarationAttribute::hasChildNodes(bool* out) {
  if (out == nullptr) return FailNullOut();
  *out = false;
  return S_FALSE;
}

// The deep flag is ignored because there are no children to copy. The clone is detached even when
// this object is attached, and counts in the same document.
HRESULT DeclarationAttribute::cloneNode(bool, IXMLDOMNode** out) {
  if (out == nullptr) return FailNullOut();
  return Guarded([&] {
    const xmlChar* prefix = PrefixXml();
    std::optional<std::string> copy;
    if (prefix != nullptr) copy = std::string(View(prefix));
    *out = NewDetachedDeclaration(tree::StateOf(Doc()), std::move(copy), Href());
    return S_OK;
  });
}

IXMLDOMNode* NewDetachedDeclaration(tree::DocState* state, std::optional<std::string> prefix,
                                    std::string href) {
  return static_cast<IXMLDOMAttribute*>(new DeclarationAttribute(state, std::move(prefix), std::move(href)));
}

void DetachDeclarationObject(xmlNodePtr element, const xmlNs* ns) {
  // An attached object holds its element's proxy and is listed there, so without a proxy there is
  // nothing to detach.
  if (element->_private == nullptr) return;
  if (DeclarationAttribute* object = ElementObject(element)->FindDeclaration(ns)) object->Detach();
}

// Matches by xmlNs address, not by prefix or URI, so an object whose entry was replaced is found
// only after Repoint. No list at all means no objects.
DeclarationAttribute* ElementMethods::FindDeclaration(const xmlNs* ns) const noexcept {
  if (!m_declarations) return nullptr;
  for (DeclarationAttribute* d : *m_declarations) {
    if (d->ns() == ns) return d;
  }
  return nullptr;
}

}  // namespace xmldom::objects
