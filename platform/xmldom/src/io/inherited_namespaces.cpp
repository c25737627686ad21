// SPDX-License-Identifier: MIT
#include "io/inherited_namespaces.h"

#include <libxml/xmlstring.h>

#include <algorithm>
#include <new>
#include <vector>

#include "shared/subtree_walk.h"
#include "tree/namespaces.h"

namespace xmldom::io {
namespace {

// Declarations in scope at `top` from its ancestors, nearest first.
std::vector<const xmlNs*> AncestorDeclarations(const xmlNode* top) {
  std::vector<const xmlNs*> declarations;
  for (const xmlNode* ancestor = top->parent; ancestor != nullptr && ancestor->type == XML_ELEMENT_NODE;
       ancestor = ancestor->parent) {
    for (const xmlNs* ns = ancestor->nsDef; ns != nullptr; ns = ns->next) declarations.push_back(ns);
  }
  return declarations;
}

class UsedDeclarations {
 public:
  explicit UsedDeclarations(std::vector<const xmlNs*> candidates) : candidates_(std::move(candidates)) {}

  void Note(const xmlNs* ns) {
    if (ns == nullptr || used_.size() == candidates_.size()) return;
    if (std::find(candidates_.begin(), candidates_.end(), ns) == candidates_.end()) return;
    if (std::find(used_.begin(), used_.end(), ns) == used_.end()) used_.push_back(ns);
  }
  bool all_used() const noexcept { return used_.size() == candidates_.size(); }
  const std::vector<const xmlNs*>& used() const noexcept { return used_; }

 private:
  std::vector<const xmlNs*> candidates_;
  std::vector<const xmlNs*> used_;
};

void NoteElement(const xmlNode* element, UsedDeclarations& used) {
  used.Note(element->ns);
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    used.Note(attribute->ns);
  }
}

bool DeclaresPrefix(const xmlNs* list, const xmlChar* prefix) {
  for (; list != nullptr; list = list->next) {
    if (xmlStrEqual(list->prefix, prefix)) return true;
  }
  return false;
}

}  // namespace

ScopedInheritedDeclarations::ScopedInheritedDeclarations(xmlNodePtr top) noexcept {
  if (top->type != XML_ELEMENT_NODE || top->parent == nullptr || top->parent->type != XML_ELEMENT_NODE)
    return;
  try {
    UsedDeclarations used(AncestorDeclarations(top));
    for (const xmlNode* node = top; node != nullptr && !used.all_used();
         node = shared::NextInSubtree<shared::Enter::kMarkup>(node, top)) {
      if (node->type == XML_ELEMENT_NODE) NoteElement(node, used);
    }
    for (const xmlNs* ns : used.used()) {
      // A prefix the top element already declares stays as it is (the
      // invariant keeps nodes from pointing past it); "xml" is never declared.
      if (xmlStrEqual(ns->prefix, BAD_CAST "xml") || DeclaresPrefix(top->nsDef, ns->prefix) ||
          DeclaresPrefix(added_, ns->prefix)) {
        continue;
      }
      xmlNsPtr copy = core::NewDeclaration(ns->prefix, ns->href);
      (added_ == nullptr ? added_ : last_added_->next) = copy;
      last_added_ = copy;
    }
  } catch (const std::bad_alloc&) {
    ok_ = false;
  }
  if (added_ != nullptr) {
    top_ = top;
    last_added_->next = top->nsDef;
    top->nsDef = added_;
  }
}

ScopedInheritedDeclarations::~ScopedInheritedDeclarations() {
  if (top_ == nullptr) return;
  top_->nsDef = last_added_->next;
  last_added_->next = nullptr;
  xmlFreeNsList(added_);
}

}  // namespace xmldom::io
