// SPDX-License-Identifier: MIT
// The DOM service's private tree moves (ostrel/xmldom/tree_moves.h) at the
// library's side of the boundary. Objects of another DOM implementation
// offer none: then nothing moves and nothing is released early, which is
// only slower.
#pragma once

#include "ostrel/xmldom.h"

namespace ostrel::dom {

// Moves the content of `source` into the element `target` when nobody can
// tell that from a copy (see ITreeMoves): `source` must be held by the
// caller's one reference, passed here without another. True when it moved;
// false when the caller must copy. A failure raises com::_com_error.
bool MoveContentIfUnseen(xmldom::IXMLDOMNode* source, const xmldom::IXMLDOMNodePtr& target);

// Makes the fragment let go of the children nothing holds any more.
void ReleaseUnheldChildren(const xmldom::IXMLDOMNodePtr& fragment);

}  // namespace ostrel::dom
