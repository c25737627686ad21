// SPDX-License-Identifier: MIT
// The pre-order walk over a subtree, without recursion (a built tree can be
// nested deeper than any stack allows). Every walk of the DOM service goes
// through NextInSubtree; what differs is which nodes it goes down into.
#pragma once

#include <libxml/tree.h>

#include <type_traits>

namespace xmldom::shared {

// Which nodes' children a walk visits. An entity reference's children belong
// to the entity declaration, shared by every reference: no walk enters them.
enum class Enter {
  // Every node the subtree owns, attribute and DTD nodes included: moving
  // a subtree to another document.
  kOwned,
  // As kOwned, but not a document type's declarations: looking for proxies.
  kOwnedButDtd,
  // The content markup is written from: not attributes and not a DTD.
  kMarkup,
  // Elements, fragments and documents: collecting text.
  kTextContainers,
  // Elements and fragments: visiting the elements of a subtree.
  kElementContainers,
};

template <Enter kPolicy>
constexpr bool Enters(const xmlNode* node) noexcept {
  if (node->children == nullptr) return false;
  const xmlElementType type = node->type;
  switch (kPolicy) {
    case Enter::kOwned:
      return type != XML_ENTITY_REF_NODE;
    case Enter::kOwnedButDtd:
      return type != XML_ENTITY_REF_NODE && type != XML_DTD_NODE;
    case Enter::kMarkup:
      return type != XML_ENTITY_REF_NODE && type != XML_ATTRIBUTE_NODE && type != XML_DTD_NODE;
    case Enter::kTextContainers:
      return type == XML_ELEMENT_NODE || type == XML_DOCUMENT_FRAG_NODE || type == XML_DOCUMENT_NODE;
    case Enter::kElementContainers:
      return type == XML_ELEMENT_NODE || type == XML_DOCUMENT_FRAG_NODE;
  }
  return false;
}

// The node after `node` in document order within the subtree of `top`, or
// null at its end: for (n = top; n != nullptr; n = NextInSubtree<P>(n, top)).
template <Enter kPolicy, class Node>
Node* NextInSubtree(Node* node, const xmlNode* top) noexcept {
  static_assert(std::is_same_v<std::remove_const_t<Node>, xmlNode>);
  if (Enters<kPolicy>(node)) return node->children;
  while (node != top && node->next == nullptr) node = node->parent;
  return node == top ? nullptr : node->next;
}

}  // namespace xmldom::shared
