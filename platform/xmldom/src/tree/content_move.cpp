// SPDX-License-Identifier: MIT
#include "tree/content_move.h"

#include "shared/implicit_namespace.h"
#include "tree/adoption.h"
#include "tree/lifetime.h"
#include "tree/namespaces.h"
#include "tree/tree_link.h"

namespace xmldom::tree {
namespace {

bool DeclaresExplicitly(const xmlNode* element) noexcept {
  for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
    if (!shared::IsImplicit(ns)) return true;
  }
  return false;
}

bool ContentHasProxy(const xmlNode* element) noexcept {
  for (const xmlNode* child = element->children; child != nullptr; child = child->next) {
    if (SubtreeHasProxy(child)) return true;
  }
  for (const xmlAttr* attribute = element->properties; attribute != nullptr; attribute = attribute->next) {
    if (SubtreeHasProxy(reinterpret_cast<const xmlNode*>(attribute))) return true;
  }
  return false;
}

// Adopted into `to` when it is another document; no proxy below (checked by
// the caller), so nothing is counted.
void Adopt(xmlNodePtr top, xmlDocPtr to) {
  if (top->doc != to) {
    const PendingRelease none = MoveToDocument(top, to);
  }
}

}  // namespace

bool ContentMoveIsUnseen(const xmlNode* source) noexcept {
  if (source->type != XML_ELEMENT_NODE) return false;
  if (source->parent != nullptr && !ReleasesUnheldChildren(source->parent)) return false;
  return !DeclaresExplicitly(source) && !ContentHasProxy(source);
}

bool AttributesCanJoin(const xmlNode* source, const xmlNode* target) noexcept {
  for (const xmlAttr* attribute = source->properties; attribute != nullptr; attribute = attribute->next) {
    const xmlNs* ns = attribute->ns;
    if (ns != nullptr && !CanBindAttribute(target, ns->prefix, ns->href)) return false;
  }
  return true;
}

void MoveContent(xmlNodePtr source, xmlNodePtr target) {
  xmlDocPtr from = source->doc;
  while (xmlNodePtr child = source->children) {
    xmlUnlinkNode(child);
    LinkChild(target, child, nullptr);
    Adopt(child, target->doc);
  }
  while (xmlAttrPtr attribute = source->properties) {
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(attribute));
    LinkAttribute(target, attribute, nullptr);
    Adopt(reinterpret_cast<xmlNodePtr>(attribute), target->doc);
  }
  // Namespaces declared on `source` (implicit ones only) are out of scope
  // now: the moved nodes get in-scope or implicit declarations of their own.
  FixSubtree(target);
  TreeChanged(from);
  if (target->doc != from) TreeChanged(target->doc);
}

}  // namespace xmldom::tree
