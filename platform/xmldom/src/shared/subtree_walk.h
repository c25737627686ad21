// Document-order walk over a subtree without recursion (a built tree can be
// nested deeper than any stack allows). Attributes are not visited, and
// entity references are not entered: their children belong to the entity.
#pragma once

#include <libxml/tree.h>

namespace xmldom::io {

// The node after `node` in document order within the subtree of `top`, or
// null at its end.
inline const xmlNode* NextInSubtree(const xmlNode* node, const xmlNode* top) noexcept {
  const bool enter = node->children != nullptr && node->type != XML_ENTITY_REF_NODE &&
                     node->type != XML_ATTRIBUTE_NODE && node->type != XML_DTD_NODE;
  if (enter) return node->children;
  while (node != top && node->next == nullptr) node = node->parent;
  return node == top ? nullptr : node->next;
}

}  // namespace xmldom::io
