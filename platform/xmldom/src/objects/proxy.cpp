// SPDX-License-Identifier: MIT
#include "objects/proxy.h"

#include <new>

#include "objects/document.h"
#include "objects/node_objects.h"
#include "tree/free_check.h"
#include "tree/lifetime.h"

namespace xmldom::objects {
namespace {

// Ties libxml2 nodes to the COM objects that stand for them. Wrap returns a document's own
// Document object, a node's existing proxy, or a new one whose class CreateProxy picks by node
// type, in each case with a reference for the caller. NodeOf and DeclarationOf go the other way
// through private interface identifiers. ProxyGone undoes the count that NewProxy adds.
template <class Methods>
IXMLDOMNode* NewProxy(xmlNodePtr node) {
  auto* proxy = new NodeProxy<Methods>(node);
  // Counted only once the proxy exists: if `new` throws, there is nothing to take back.
  tree::AddProxies(tree::StateOf(node), 1);
  return static_cast<IXMLDOMNode*>(proxy);
}

IXMLDOMNode* CreateProxy(xmlNodePtr node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
      return NewProxy<ElementMethods>(node);
    case XML_ATTRIBUTE_NODE:
      return NewProxy<AttributeMethods>(node);
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      return NewProxy<CharacterDataMethods<IXMLDOMText>>(node);
    case XML_COMMENT_NODE:
      return NewProxy<CharacterDataMethods<IXMLDOMComment>>(node);
    case XML_PI_NODE:
      return NewProxy<ProcessingInstructionMethods>(node);
    case XML_DOCUMENT_FRAG_NODE:
      return NewProxy<FragmentMethods>(node);
    case XML_ENTITY_REF_NODE:
    case XML_DTD_NODE:
      return NewProxy<PlainNodeMethods>(node);
    default:
      return nullptr;
  }
}

}  // namespace

IXMLDOMNode* Wrap(xmlNodePtr node) {
  if (node->type == XML_DOCUMENT_NODE) {
    Document* document = OwnerOf(reinterpret_cast<xmlDocPtr>(node));
    document->AddRef();
    return static_cast<IXMLDOMDocument2*>(document);
  }
  if (node->_private != nullptr) {
    auto* proxy = static_cast<IXMLDOMNode*>(node->_private);
    proxy->AddRef();
    return proxy;
  }
  try {
    return CreateProxy(node);
  } catch (...) {
    // A node made or unlinked for this call and not yet handed out: with no
    // proxy it would be referenced by nothing (nodes in a tree, or in a
    // subtree someone holds, are left alone).
    tree::DiscardIfUnreferenced(node);
    throw;
  }
}

HRESULT ReturnNode(xmlNodePtr node, IXMLDOMNode** out) {
  *out = node != nullptr ? Wrap(node) : nullptr;
  // Tests the proxy, not the node: a kind CreateProxy has no class for also answers S_FALSE with
  // null.
  return *out != nullptr ? S_OK : S_FALSE;
}

xmlNodePtr NodeOf(com::IUnknown* object) noexcept {
  if (object == nullptr) return nullptr;
  void* handle = nullptr;
  // This query adds no reference, so a Release here would take away one that belongs to the
  // caller.
  if (com::FAILED(object->QueryInterface(kNodeHandleIid, &handle))) return nullptr;
  return *static_cast<xmlNodePtr*>(handle);
}

DeclarationAttribute* DeclarationOf(com::IUnknown* object) noexcept {
  if (object == nullptr) return nullptr;
  void* found = nullptr;
  if (com::FAILED(object->QueryInterface(kDeclarationIid, &found))) return nullptr;
  return static_cast<DeclarationAttribute*>(found);
}

void ProxyGone(xmlNodePtr node) noexcept {
  const tree::FreeCheck check;
  // Fetched first because the discard may free the node. The proxy stays counted until the discard
  // is over, so the count is dropped last.
  tree::DocState* state = tree::StateOf(node);
  tree::DiscardIfUnreferenced(node);
  tree::DropProxies(state, 1);
}

}  // namespace xmldom::objects
