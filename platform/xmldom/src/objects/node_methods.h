// SPDX-License-Identifier: MIT
// The IXMLDOMNode part of every node object (and of the document object),
// forwarding to the operations of node_ops.h on the object's libxml2 node.
#pragma once

#include <libxml/tree.h>

#include "objects/failure.h"
#include "objects/node_ops.h"

namespace xmldom::objects {

template <class I>
class NodeMethods : public I {
 public:
  xmlNodePtr node() const noexcept { return m_node; }

  HRESULT get_nodeName(BString* out) override {
    return Guarded([&] { return GetNodeName(m_node, out); });
  }
  HRESULT get_nodeValue(BString* out) override {
    return Guarded([&] { return GetNodeValue(m_node, out); });
  }
  HRESULT put_nodeValue(const BString& value) override {
    return Guarded([&] { return PutNodeValue(m_node, value); });
  }
  HRESULT get_nodeType(DOMNodeType* out) override {
    return Guarded([&] { return GetNodeType(m_node, out); });
  }
  HRESULT get_nodeTypeString(BString* out) override {
    return Guarded([&] { return GetNodeTypeString(m_node, out); });
  }
  HRESULT get_namespaceURI(BString* out) override {
    return Guarded([&] { return GetNamespaceURI(m_node, out); });
  }
  HRESULT get_prefix(BString* out) override {
    return Guarded([&] { return GetPrefix(m_node, out); });
  }
  HRESULT get_baseName(BString* out) override {
    return Guarded([&] { return GetBaseName(m_node, out); });
  }
  HRESULT get_text(BString* out) override {
    return Guarded([&] { return GetText(m_node, out); });
  }
  HRESULT put_text(const BString& text) override {
    return Guarded([&] { return PutText(m_node, text); });
  }
  HRESULT get_xml(BString* out) override {
    return Guarded([&] { return GetXml(m_node, out); });
  }

  HRESULT get_parentNode(IXMLDOMNode** out) override {
    return Guarded([&] { return GetParentNode(m_node, out); });
  }
  HRESULT get_firstChild(IXMLDOMNode** out) override {
    return Guarded([&] { return GetFirstChild(m_node, out); });
  }
  HRESULT get_lastChild(IXMLDOMNode** out) override {
    return Guarded([&] { return GetLastChild(m_node, out); });
  }
  HRESULT get_previousSibling(IXMLDOMNode** out) override {
    return Guarded([&] { return GetPreviousSibling(m_node, out); });
  }
  HRESULT get_nextSibling(IXMLDOMNode** out) override {
    return Guarded([&] { return GetNextSibling(m_node, out); });
  }
  // Unlike the plain navigation calls, this one and get_attributes also pass the object itself,
  // because the collection they return is made with the object as its owner and not just with the
  // libxml2 node.
  HRESULT get_childNodes(IXMLDOMNodeList** out) override {
    return Guarded([&] { return GetChildNodes(this, m_node, out); });
  }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override {
    return Guarded([&] { return GetAttributes(this, m_node, out); });
  }
  HRESULT get_ownerDocument(IXMLDOMDocument2** out) override {
    return Guarded([&] { return GetOwnerDocument(m_node, out); });
  }
  // Two answers come back: the flag in out, and S_OK or S_FALSE for the same fact. Both codes
  // count as success, so a FAILED test does not tell them apart.
  HRESULT hasChildNodes(bool* out) override {
    return Guarded([&] { return HasChildNodes(m_node, out); });
  }

  HRESULT insertBefore(IXMLDOMNode* new_child, const Variant& ref_child, IXMLDOMNode** out) override {
    return Guarded([&] { return InsertBefore(m_node, new_child, ref_child, out); });
  }
  HRESULT replaceChild(IXMLDOMNode* new_child, IXMLDOMNode* old_child, IXMLDOMNode** out) override {
    return Guarded([&] { return ReplaceChild(m_node, new_child, old_child, out); });
  }
  HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) override {
    return Guarded([&] { return RemoveChild(m_node, child, out); });
  }
  HRESULT appendChild(IXMLDOMNode* new_child, IXMLDOMNode** out) override {
    return Guarded([&] { return AppendChild(m_node, new_child, out); });
  }
  HRESULT cloneNode(bool deep, IXMLDOMNode** out) override {
    return Guarded([&] { return CloneNode(m_node, deep, out); });
  }

  // The two null pointers stand for "no prefix given"; the selection then runs with the namespace
  // bindings of the node's document.
  HRESULT selectNodes(const BString& query, IXMLDOMNodeList** out) override {
    return Guarded([&] { return SelectNodes(m_node, query, nullptr, nullptr, out); });
  }
  HRESULT selectSingleNode(const BString& query, IXMLDOMNode** out) override {
    return Guarded([&] { return SelectSingleNode(m_node, query, nullptr, nullptr, out); });
  }
  // Passes the addresses of prefix and uri, which are never null, so the given pair is used for
  // the bindings even when one of the strings is empty.
  HRESULT selectNodesNS(const BString& query, const BString& prefix, const BString& uri,
                        IXMLDOMNodeList** out) override {
    return Guarded([&] { return SelectNodes(m_node, query, &prefix, &uri, out); });
  }
  HRESULT selectSingleNodeNS(const BString& query, const BString& prefix, const BString& uri,
                             IXMLDOMNode** out) override {
    return Guarded([&] { return SelectSingleNode(m_node, query, &prefix, &uri, out); });
  }
  HRESULT transformNode(IXMLDOMNode* stylesheet, BString* out) override {
    return Guarded([&] { return TransformNode(m_node, stylesheet, out); });
  }

 protected:
  // The node must not be null: the operations read node->type and other fields without testing the
  // pointer. Protected, since this class only serves as a base.
  explicit NodeMethods(xmlNodePtr node) noexcept : m_node(node) {}
  NodeMethods(const NodeMethods&) = delete;
  NodeMethods& operator=(const NodeMethods&) = delete;
  // Protected and not virtual, so nothing can delete an object through this base. The most derived
  // class has to end its own life, as NodeProxy does in Release.
  ~NodeMethods() = default;

  // A plain pointer that this class never frees. NodeProxy also hands out the address of this
  // field for kNodeHandleIid, so the field has to stay a plain xmlNodePtr.
  xmlNodePtr m_node;
};

}  // namespace xmldom::objects
