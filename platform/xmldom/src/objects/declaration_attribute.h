// SPDX-License-Identifier: MIT
// Namespace declarations seen as attributes ("xmlns", "xmlns:p"). The tree
// keeps them as plain nsDef entries; this object stands for one while it is
// attached (it then holds its element's proxy, and the element's proxy lists
// it so that the same declaration always gives the same object), or holds
// its own prefix and URI while detached (created, removed or cloned; it then
// counts as a proxy of its document).
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <optional>
#include <string>

#include "objects/failure.h"
#include "tree/lifetime.h"

namespace xmldom::objects {

class DeclarationAttribute final : public IXMLDOMAttribute, public com::ISupportErrorInfo {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override;
  std::uint32_t AddRef() override { return ++m_count; }
  std::uint32_t Release() override;
  HRESULT InterfaceSupportsErrorInfo(const IID&) override { return S_OK; }

  HRESULT get_nodeName(BString* out) override;
  HRESULT get_nodeValue(BString* out) override;
  HRESULT put_nodeValue(const BString& value) override;
  HRESULT get_nodeType(DOMNodeType* out) override;
  HRESULT get_nodeTypeString(BString* out) override;
  HRESULT get_namespaceURI(BString* out) override;
  HRESULT get_prefix(BString* out) override;
  HRESULT get_baseName(BString* out) override;
  HRESULT get_text(BString* out) override { return get_nodeValue(out); }
  HRESULT put_text(const BString& text) override { return put_nodeValue(text); }
  HRESULT get_xml(BString* out) override;
  HRESULT get_parentNode(IXMLDOMNode** out) override { return NoNode(out); }
  HRESULT get_firstChild(IXMLDOMNode** out) override { return NoNode(out); }
  HRESULT get_lastChild(IXMLDOMNode** out) override { return NoNode(out); }
  HRESULT get_previousSibling(IXMLDOMNode** out) override { return NoNode(out); }
  HRESULT get_nextSibling(IXMLDOMNode** out) override { return NoNode(out); }
  HRESULT get_childNodes(IXMLDOMNodeList** out) override;
  HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override;
  HRESULT get_ownerDocument(IXMLDOMDocument2** out) override;
  HRESULT hasChildNodes(bool* out) override;
  HRESULT insertBefore(IXMLDOMNode*, const Variant&, IXMLDOMNode**) override { return NoChildren(); }
  HRESULT replaceChild(IXMLDOMNode*, IXMLDOMNode*, IXMLDOMNode**) override { return NoChildren(); }
  HRESULT removeChild(IXMLDOMNode*, IXMLDOMNode**) override { return NoChildren(); }
  HRESULT appendChild(IXMLDOMNode*, IXMLDOMNode**) override { return NoChildren(); }
  HRESULT cloneNode(bool deep, IXMLDOMNode** out) override;
  HRESULT selectNodes(const BString&, IXMLDOMNodeList**) override { return Unsupported(); }
  HRESULT selectSingleNode(const BString&, IXMLDOMNode**) override { return Unsupported(); }
  HRESULT selectNodesNS(const BString&, const BString&, const BString&, IXMLDOMNodeList**) override {
    return Unsupported();
  }
  HRESULT selectSingleNodeNS(const BString&, const BString&, const BString&, IXMLDOMNode**) override {
    return Unsupported();
  }
  HRESULT transformNode(IXMLDOMNode*, BString*) override { return Unsupported(); }

  HRESULT get_name(BString* out) override { return get_nodeName(out); }
  HRESULT get_value(BString* out) override { return get_nodeValue(out); }
  HRESULT put_value(const BString& value) override { return put_nodeValue(value); }

  // The object for the explicit declaration `ns` of `element` (one new
  // reference). Throws std::bad_alloc.
  static DeclarationAttribute* For(xmlNodePtr element, xmlNsPtr ns);
  // A detached declaration of `state`'s document.
  DeclarationAttribute(tree::DocState* state, std::optional<std::string> prefix, std::string href);

  bool attached() const noexcept { return m_element != nullptr; }
  xmlNodePtr element() const noexcept { return m_element; }
  const xmlNs* ns() const noexcept { return m_ns; }
  const xmlChar* PrefixXml() const noexcept;
  std::string Href() const;
  std::string Name() const;

  // The declaration left its element: keep its prefix and URI.
  void Detach();
  // Stands for `ns` of `element` from now on (it was detached).
  void Attach(xmlNodePtr element, xmlNsPtr ns);
  // The attached declaration `ns` was made a new xmlNs (same element).
  void Repoint(xmlNsPtr ns) noexcept { m_ns = ns; }

 private:
  DeclarationAttribute(xmlNodePtr element, xmlNsPtr ns);
  ~DeclarationAttribute();

  static HRESULT NoNode(IXMLDOMNode** out) noexcept;
  static HRESULT NoChildren() noexcept;
  static HRESULT Unsupported() noexcept;
  xmlDocPtr Doc() const noexcept;

  std::uint32_t m_count = 1;
  // Attached: the element (whose proxy this object holds) and its nsDef entry.
  xmlNodePtr m_element = nullptr;
  xmlNsPtr m_ns = nullptr;
  // Detached: the document state it counts in, and its own prefix and URI.
  tree::DocState* m_state = nullptr;
  std::optional<std::string> m_prefix;
  std::string m_href;
};

// A new detached declaration attribute (one reference) as IXMLDOMNode.
IXMLDOMNode* NewDetachedDeclaration(tree::DocState* state, std::optional<std::string> prefix,
                                    std::string href);

// Detaches the object standing for `ns` of `element`, if any.
void DetachDeclarationObject(xmlNodePtr element, const xmlNs* ns);

}  // namespace xmldom::objects
