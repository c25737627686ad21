// SPDX-License-Identifier: MIT
#include "tree/tree_link.h"

namespace xmldom::tree {

// Overwrites the node's parent and sibling links without undoing them, so it must already be out
// of any other list. `before` must be a child of `parent`, or null to append.
void LinkChild(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before) noexcept {
  node->parent = parent;
  node->next = before;
  if (before == nullptr) {
    node->prev = parent->last;
    if (parent->last != nullptr) {
      parent->last->next = node;
    } else {
      parent->children = node;
    }
    parent->last = node;
    return;
  }
  // before->prev is still the old neighbour here; it may change only once both sides have used it.
  node->prev = before->prev;
  if (before->prev != nullptr) {
    before->prev->next = node;
  } else {
    parent->children = node;
  }
  before->prev = node;
}

void LinkAttribute(xmlNodePtr element, xmlAttrPtr attribute, xmlAttrPtr before) noexcept {
  attribute->parent = element;
  attribute->next = before;
  if (before == nullptr) {
    // An element keeps no pointer to its last attribute, so appending walks the list.
    xmlAttrPtr last = element->properties;
    while (last != nullptr && last->next != nullptr) last = last->next;
    attribute->prev = last;
    if (last != nullptr) {
      last->next = attribute;
    } else {
      element->properties = attribute;
    }
    return;
  }
  attribute->prev = before->prev;
  if (before->prev != nullptr) {
    before->prev->next = attribute;
  } else {
    element->properties = attribute;
  }
  before->prev = attribute;
}

}  // namespace xmldom::tree
