// SPDX-License-Identifier: MIT
#include "tree/xml_declaration.h"

#include "tree/tree_link.h"

namespace xmldom::core {

// Finds a document's declaration node and takes it out of the tree while a guard lives; a null
// document yields no node, so the guard then does nothing.
xmlNodePtr FindDeclarationNode(const xmlDoc* doc) noexcept {
  if (doc == nullptr) return nullptr;
  xmlNodePtr first = doc->children;
  return first != nullptr && HasDeclarationTarget(first) ? first : nullptr;
}

ScopedDeclarationHider::ScopedDeclarationHider(xmlDocPtr doc) noexcept
    : doc_(doc), declaration_(FindDeclarationNode(doc)) {
  if (declaration_ != nullptr) xmlUnlinkNode(declaration_);
}

ScopedDeclarationHider::~ScopedDeclarationHider() {
  // Reads the first child afresh, since the list may have changed meanwhile.
  if (declaration_ != nullptr) LinkChild(reinterpret_cast<xmlNodePtr>(doc_), declaration_, doc_->children);
}

}  // namespace xmldom::core
