// SPDX-License-Identifier: MIT
#include "tree/xml_declaration.h"

#include "tree/tree_link.h"

namespace xmldom::tree {

// Finds a document's declaration node, looking only at the first child, and lets a scoped guard
// take it out of the tree and link it back.
xmlNodePtr FindDeclarationNode(const xmlDoc* doc) noexcept {
  if (doc == nullptr) return nullptr;
  xmlNodePtr first = doc->children;
  return first != nullptr && HasDeclarationTarget(first) ? first : nullptr;
}

ScopedDeclarationHider::ScopedDeclarationHider(xmlDocPtr doc) noexcept
    : m_doc(doc), m_declaration(FindDeclarationNode(doc)) {
  if (m_declaration != nullptr) xmlUnlinkNode(m_declaration);
}

ScopedDeclarationHider::~ScopedDeclarationHider() {
  // The first child is read here, so the node goes ahead of whatever the document holds by then.
  if (m_declaration != nullptr)
    LinkChild(reinterpret_cast<xmlNodePtr>(m_doc), m_declaration, m_doc->children);
}

}  // namespace xmldom::tree
