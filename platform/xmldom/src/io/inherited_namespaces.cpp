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
    // The walk starts at the parent, so declarations on the top element itself are not candidates.
    for (const xmlNs* ns = ancestor->nsDef; ns != nullptr; ns = ns->next) declarations.push_back(ns);
  }
  return declarations;
}

// Finds which candidate declarations the nodes point to. They are compared by address, not by
// prefix, because two ancestors may declare the same prefix and only the pointer tells which one
// is meant. Results stay in order of first use.
class UsedDeclarations {
 public:
  explicit UsedDeclarations(std::vector<const xmlNs*> candidates) : m_candidates(std::move(candidates)) {}

  void Note(const xmlNs* ns) {
    if (ns == nullptr || m_used.size() == m_candidates.size()) return;
    if (std::find(m_candidates.begin(), m_candidates.end(), ns) == m_candidates.end()) return;
    if (std::find(m_used.begin(), m_used.end(), ns) == m_used.end()) m_used.push_back(ns);
  }
  // Also true when there are no candidates, which ends the caller's walk before it starts.
  bool all_used() const noexcept { return m_used.size() == m_candidates.size(); }
  const std::vector<const xmlNs*>& used() const noexcept { return m_used; }

 private:
  std::vector<const xmlNs*> m_candidates;
  std::vector<const xmlNs*> m_used;
};

void NoteElement(const xmlNode* element, UsedDeclarations& used) {
  used.Note(element->ns);
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    used.Note(attribute->ns);
  }
}

bool DeclaresPrefix(const xmlNs* list, const xmlChar* prefix) {
  for (; list != nullptr; list = list->next) {
    // Two null prefixes compare equal, so default namespace declarations are matched too.
    if (xmlStrEqual(list->prefix, prefix)) return true;
  }
  return false;
}

}  // namespace

// Walks the subtree for declarations it borrows from ancestors, then puts copies in front of the
// top element's own list. The nodes keep pointing at the originals; the copies are there only to
// be written out as xmlns attributes.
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
          DeclaresPrefix(m_added, ns->prefix)) {
        continue;
      }
      xmlNsPtr copy = tree::NewDeclaration(ns->prefix, ns->href);
      (m_added == nullptr ? m_added : m_lastAdded->next) = copy;
      m_lastAdded = copy;
    }
  } catch (const std::bad_alloc&) {
    m_ok = false;
  }
  // Runs after a failed allocation as well: copies already made are linked, so that the
  // destructor, which does nothing without m_top, unlinks and frees them.
  if (m_added != nullptr) {
    m_top = top;
    m_lastAdded->next = top->nsDef;
    top->nsDef = m_added;
  }
}

ScopedInheritedDeclarations::~ScopedInheritedDeclarations() {
  if (m_top == nullptr) return;
  // The last copy still points at the original first declaration. It must be cut off before the
  // free, because xmlFreeNsList follows next and would free the element's own declarations too.
  // With copies p and q before r, only p and q go.
  m_top->nsDef = m_lastAdded->next;
  m_lastAdded->next = nullptr;
  xmlFreeNsList(m_added);
}

}  // namespace xmldom::io
