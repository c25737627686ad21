// SPDX-License-Identifier: MIT
#include "objects/shown_children.h"

#include "objects/declaration_map.h"

namespace xmldom::objects {
namespace {

// The declaration an entity reference stands for, when it is declared.
const xmlNode* EntityOf(const xmlNode* reference) noexcept {
  const xmlNode* entity = reference->children;
  return entity != nullptr && entity->type == XML_ENTITY_DECL ? entity : nullptr;
}

const xmlNode* ChildOwner(const xmlNode* node) noexcept {
  switch (node->type) {
    case XML_ENTITY_REF_NODE:
      return EntityOf(node);
    case XML_DTD_NODE:
      return nullptr;
    default:
      return node;
  }
}

}  // namespace

xmlNodePtr ShownFirstChild(const xmlNode* node) noexcept {
  const xmlNode* owner = ChildOwner(node);
  return owner != nullptr ? owner->children : nullptr;
}

xmlNodePtr ShownLastChild(const xmlNode* node) noexcept {
  const xmlNode* owner = ChildOwner(node);
  return owner != nullptr ? owner->last : nullptr;
}

bool IsEntityContent(const xmlNode* node) noexcept {
  // Entities are declared in a DTD, which a document never loses (the
  // doctype cannot be removed or replaced): without one, the walk up every
  // level of a deep tree is spared.
  const xmlDoc* doc = node->doc;
  if (doc != nullptr && doc->intSubset == nullptr && doc->extSubset == nullptr) return false;
  for (const xmlNode* n = node->parent; n != nullptr; n = n->parent) {
    if (n->type == XML_ENTITY_DECL) return true;
  }
  return false;
}

HRESULT CheckWritable(const xmlNode* node) {
  if (IsPseudoAttribute(node) || (node->parent != nullptr && IsPseudoAttribute(node->parent))) {
    return Fail(E_FAIL,
                "A pseudo-attribute of the XML declaration cannot be changed or placed on an element");
  }
  if (!IsEntityContent(node)) return S_OK;
  return Fail(E_FAIL, "The node belongs to the replacement text of an entity and cannot be changed");
}

}  // namespace xmldom::objects
