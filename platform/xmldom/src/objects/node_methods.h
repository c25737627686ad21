// SPDX-License-Identifier: MIT
// The IXMLDOMNode part of every node object (and of the document object),
// forwarding to the operations of node_ops.h on the object's libxml2 node.
#pragma once

#include <libxml/tree.h>

#include "objects/node_ops.h"
#include "tree/failure.h"

namespace xmldom::core {

// The base class is a template parameter, so the same bodies can serve several interfaces. Each
// method hands node_ and its arguments to a free function and runs it within Guarded. Arguments
// are not checked here, null out pointers included; that is left to the operations. New methods
// should go through Guarded too, because the node layer uses std::string and throws
// std::bad_alloc.
template <class I>
class NodeMethods : public I {
 public:
  // The pointer is lent: the caller must not free it or use it beyond the life of the node.
  xmlNodePtr node() const noexcept { return node_; }

  HRESULT get_nodeName(BString* out) override {
    return Guarded([&] { return GetNodeName(node_, out); });
  }
  HRESULT get_nodeValue(BString* out) override {
    return Guarded([&] { return GetNodeValue(node_, out); });
  }
  HRESULT put_nodeValue(const BString& value) override {
    return Guarded([&] { return PutNodeValue(node_, value); });
  }
  HRESULT get_nodeType(DOMNodeType* out) override {
    return Guarded([&] { return GetNodeType(node_, out); });
  }
  HRESULT get_nodeTypeString(BString* out) override {
    return Guarded([&] { return GetNodeTypeString(node_, out); });
  }
  HRESULT get_namespaceURI(BString* out) override {
    return Guarded([&] { return GetNamespaceURI(node_, out); });
  }
  HRESULT get_prefix(BString* out) override {
    return Guarded([&] { return GetPrefix(node_, out); });
  }
  HRESULT get_baseName(BString* out) override {
    return Guarded([&] { return GetBaseName(node_, out); });
  }
  HRESULT get_text(BString* out) override {
    return Guarded([&] { return GetText(node_, out); });
  }
  HRESULT put_text(const BString& text) override {
    return Guarded([&] { return PutText(node_, text); });
  }
  HRESULT get_xml(BString* out) override {
    return Guarded([&] { return GetXml(node_, out); });
  }

  HRESULT get_parentNode(IXMLDOMNode** out) override {
    return Guarded([&] { return GetParentNode(node_, out); });
  }
  HRESULT get_firstChild(IXMLDOMNode** out) override {
    return Guarded([&] { return GetFirstChild(node_, out); });
  }
  HRESULT get_lastChild(IXMLDOMNode** out) override {
    return Guarded([&] { return GetLastChild(node_, out); });
  }
  HRESULT get_previousSibling(IXMLDOMNode** out) override {
    return Guarded([&] { return GetPreviousSibling(node_, out); });
  }
  HRESULT get_nextSibling(IXMLDOMNode** out) override {
    return Guarded([&] { return GetNextSibling(node_, out); });
  }
  HRESULT get_childNodes(IXMLDOMNodeList** out) override {
    // The object itself goes along with the node because the list keeps a reference to its owner.
    // That way a list may outlast the caller's own reference to this object.
    return Guarded([&] { return GetChildNodes(this, node_, out); });
  }
  HRESULT get_attributes(IXMLDOMNamedNodeMap** out) override {
    // Passes this object as well as the node, as get_childNodes does.
    return Guarded([&] { return GetAttributes(this, node_, out); });
  }
  HRESULT get_ownerDocument(IXMLDOMDocument2** out) override {
    return Guarded([&] { return GetOwnerDocument(node_, out); });
  }
  HRESULT hasChildNodes(bool* out) override {
    return Guarded([&] { return HasChildNodes(node_, out); });
  }

  HRESULT insertBefore(IXMLDOMNode* new_child, const Variant& ref_child, IXMLDOMNode** out) override {
    // node_ is the parent in all four calls that change children. The reference child arrives as a
    // Variant and is passed on unread.
    return Guarded([&] { return InsertBefore(node_, new_child, ref_child, out); });
  }
  HRESULT replaceChild(IXMLDOMNode* new_child, IXMLDOMNode* old_child, IXMLDOMNode** out) override {
    return Guarded([&] { return ReplaceChild(node_, new_child, old_child, out); });
  }
  HRESULT removeChild(IXMLDOMNode* child, IXMLDOMNode** out) override {
    return Guarded([&] { return RemoveChild(node_, child, out); });
  }
  HRESULT appendChild(IXMLDOMNode* new_child, IXMLDOMNode** out) override {
    return Guarded([&] { return AppendChild(node_, new_child, out); });
  }
  HRESULT cloneNode(bool deep, IXMLDOMNode** out) override {
    return Guarded([&] { return CloneNode(node_, deep, out); });
  }

  HRESULT selectNodes(const BString& query, IXMLDOMNodeList** out) override {
    // Null pointers say that no prefix and URI were given, which an empty string could not express
    // clearly. The NS variants below share the same operation and pass the addresses of their
    // arguments.
    return Guarded([&] { return SelectNodes(node_, query, nullptr, nullptr, out); });
  }
  HRESULT selectSingleNode(const BString& query, IXMLDOMNode** out) override {
    return Guarded([&] { return SelectSingleNode(node_, query, nullptr, nullptr, out); });
  }
  HRESULT selectNodesNS(const BString& query, const BString& prefix, const BString& uri,
                        IXMLDOMNodeList** out) override {
    // The addresses are those of the caller's strings, so the operation may use them during the
    // call but must not keep them.
    return Guarded([&] { return SelectNodes(node_, query, &prefix, &uri, out); });
  }
  HRESULT selectSingleNodeNS(const BString& query, const BString& prefix, const BString& uri,
                             IXMLDOMNode** out) override {
    // Same arrangement as selectNodesNS, for a single node.
    return Guarded([&] { return SelectSingleNode(node_, query, &prefix, &uri, out); });
  }
  HRESULT transformNode(IXMLDOMNode* stylesheet, BString* out) override {
    return Guarded([&] { return TransformNode(node_, stylesheet, out); });
  }

 protected:
  // Only stores the pointer: no reference is taken and null is not checked, so the derived class
  // must supply a node that stays valid as long as the object uses it.
  explicit NodeMethods(xmlNodePtr node) noexcept : node_(node) {}
  // A copy would be a second object on the same node, made without the derived class's
  // bookkeeping.
  NodeMethods(const NodeMethods&) = delete;
  NodeMethods& operator=(const NodeMethods&) = delete;
  // Protected, so that nobody outside can delete an object through this type. It frees nothing;
  // whatever the node needs at the end is up to the derived class.
  ~NodeMethods() = default;

  // Open to derived classes, whose own methods work on the same node. Every method above reads it
  // afresh on each call.
  xmlNodePtr node_;
};

}  // namespace xmldom::core
