// SPDX-License-Identifier: MIT
// Moving an element's whole content into another element, for a caller that
// would otherwise copy the content and let the original go: where nothing
// can see the original any more, the move leaves the same tree as the copy,
// without making one.
#pragma once

#include <libxml/tree.h>

namespace xmldom::tree {

// Whether a move of the content of `source` (an element) cannot be told from
// a copy by anything but whoever holds `source` itself: no node below it has
// a proxy; it has no parent, or its parent is a fragment that releases its
// unheld children (so no tree keeps it reachable); and it has no explicit
// namespace declaration (which a copy would give the target as an
// attribute). The caller also makes sure that `source` itself is held only
// by it.
bool ContentMoveIsUnseen(const xmlNode* source) noexcept;

// Whether every attribute of `source` can join `target` (an element) in its
// namespace. Where one cannot, a copy of the attribute is refused as a
// conflict, and so the move is not made either.
bool AttributesCanJoin(const xmlNode* source, const xmlNode* target) noexcept;

// Moves the children of `source`, then its attributes, to the end of those
// of `target` (an element, outside `source`), leaving `source` empty: the
// nodes are adopted into the document of `target` and keep their names,
// namespaces and values, as a copy would have them.
void MoveContent(xmlNodePtr source, xmlNodePtr target);

}  // namespace xmldom::tree
