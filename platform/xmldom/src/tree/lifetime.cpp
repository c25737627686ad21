// SPDX-License-Identifier: MIT
#include "tree/lifetime.h"

#include "shared/subtree_walk.h"
#include "tree/free_check.h"

namespace xmldom::tree {
namespace {

// Where proxies can be: every node a subtree owns but a document type's
// declarations, which the DOM does not hand out.
constexpr shared::Enter kHeld = shared::Enter::kOwnedButDtd;

bool IsDocument(const xmlNode* node) noexcept {
  return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE;
}

// An attribute's children are text and entity references (whose own
// children belong to the entity): one level to look at.
bool AttributeHasProxy(const xmlAttr* attribute) noexcept {
  if (attribute->_private != nullptr) return true;
  for (const xmlNode* c = attribute->children; c != nullptr; c = c->next) {
    if (c->_private != nullptr) return true;
  }
  return false;
}

bool AttributesHaveProxy(const xmlNode* element) noexcept {
  for (const xmlAttr* a = element->properties; a != nullptr; a = a->next) {
    if (AttributeHasProxy(a)) return true;
  }
  return false;
}

bool HasOwnProxy(const xmlNode* node) noexcept {
  if (node->_private != nullptr) return true;
  return node->type == XML_ELEMENT_NODE && AttributesHaveProxy(node);
}

bool HeldChild(const xmlNode* node) noexcept {
  return node->children->_private != nullptr || node->last->_private != nullptr;
}

}  // namespace

DocState* NewState(DocumentOwner* owner, xmlDocPtr doc) {
  auto* state = new DocState;
  state->owner = owner;
  state->doc = doc;
  doc->_private = state;
  return state;
}

void FreeState(DocState* state) noexcept {
  const FreeCheck check;
  state->doc->_private = nullptr;
  xmlFreeDoc(state->doc);
  delete state;
}

void AddProxies(DocState* state, std::uint32_t count) noexcept { state->proxies += count; }

void DropProxies(DocState* state, std::uint32_t count) noexcept {
  state->proxies -= count;
  if (state->proxies == 0) state->owner->ProxiesGone(state);
}

bool SubtreeHasProxy(const xmlNode* top) noexcept {
  for (const xmlNode* node = top; node != nullptr; node = shared::NextInSubtree<kHeld>(node, top)) {
    if (HasOwnProxy(node)) return true;
  }
  return false;
}

void FreeDetached(xmlNodePtr top) noexcept {
  // Cursors remember nodes by address; these addresses may come back.
  TreeChanged(top->doc);
  if (StateOf(top)->releasingFragment == top) StateOf(top)->releasingFragment = nullptr;
  switch (top->type) {
    case XML_ATTRIBUTE_NODE:
      xmlFreeProp(reinterpret_cast<xmlAttrPtr>(top));
      break;
    case XML_DTD_NODE:
      xmlFreeDtd(reinterpret_cast<xmlDtdPtr>(top));
      break;
    default:
      xmlFreeNode(top);
      break;
  }
}

void DiscardIfUnreferenced(xmlNodePtr node) noexcept {
  // A held child keeps the tree: building holds the newest child and lets
  // its parent go, and this spares that the walk up every level.
  if (shared::Enters<kHeld>(node) && HeldChild(node)) return;
  xmlNodePtr top = node;
  while (true) {
    if (IsDocument(top) || top->_private != nullptr) return;
    if (top->parent == nullptr) break;
    // A held releasing fragment lets this child go alone; one that is no
    // longer held goes with it, as any detached tree.
    if (ReleasesUnheldChildren(top->parent) && top->parent->_private != nullptr) break;
    top = top->parent;
  }
  if (SubtreeHasProxy(top)) return;
  if (top->parent != nullptr) xmlUnlinkNode(top);
  FreeDetached(top);
}

void ReleaseUnheldChildren(xmlNodePtr fragment) noexcept {
  StateOf(fragment)->releasingFragment = fragment;
  for (xmlNodePtr child = fragment->children; child != nullptr;) {
    xmlNodePtr next = child->next;
    if (!SubtreeHasProxy(child)) {
      xmlUnlinkNode(child);
      FreeDetached(child);
    }
    child = next;
  }
}

bool UnlinkAndDiscard(xmlNodePtr node) noexcept {
  xmlUnlinkNode(node);
  if (SubtreeHasProxy(node)) return false;
  FreeDetached(node);
  return true;
}

}  // namespace xmldom::tree
