// When detached subtrees are freed.
//
// A node in a document's tree lives as long as the document. A detached
// subtree (created and not placed, removed, replaced, the old tree of a
// reload) lives while any node in it has a proxy: when the last proxy goes,
// the top of the subtree is found by walking up, and the whole subtree is
// freed when no node in it has a proxy.
#pragma once

#include <libxml/tree.h>

namespace xmldom::core {

// True when `top` or any node below it (attributes and their text children
// included; entity references' children belong to their declaration and are
// not looked at) has a proxy.
bool SubtreeHasProxy(const xmlNode* top) noexcept;

// Frees the detached subtree that holds `node` when nothing in it has a
// proxy. Does nothing for nodes in a document's tree.
void DiscardIfUnreferenced(xmlNodePtr node) noexcept;

// Frees a detached top that has no proxy in it.
void FreeDetached(xmlNodePtr top) noexcept;

// Unlinks `node` and frees it at once when nothing in it has a proxy.
// Returns true when it was freed.
bool UnlinkAndDiscard(xmlNodePtr node) noexcept;

}  // namespace xmldom::core
