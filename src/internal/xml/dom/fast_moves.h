// SPDX-License-Identifier: MIT
// The DOM service's private tree moves (internal/xmldom/tree_moves.h) at the
// library's side of the boundary. Objects of another DOM implementation
// offer none: then nothing moves and nothing is released early, which is
// only slower.
#pragma once

#include <optional>
#include <string_view>

#include "ostrel/xmldom.h"

namespace ostrel::dom {

// Moves the content of `source` into the element `target` when nobody can
// tell that from a copy (see ITreeMoves): `source` must be held by the
// caller's one reference, passed here without another. True when it moved;
// false when the caller must copy. A failure raises com::_com_error.
bool MoveContentIfUnseen(xmldom::IXMLDOMNode* source, const xmldom::IXMLDOMNodePtr& target);

// A node made in `document` with `name` in `namespaceURI`, given `text`
// (all narrow, in the process code page) and placed under `parent` (see
// ITreeMoves::appendNew), in one call; nothing when the service leaves it to
// createNode, put_text and the placing call. Strings that are their own
// UTF-8 go as they are, anything else converted to UTF-16. A failure raises
// com::_com_error.
std::optional<xmldom::IXMLDOMNodePtr> AppendNew(const xmldom::IXMLDOMDocument2Ptr& document,
                                                const xmldom::IXMLDOMNodePtr& parent,
                                                xmldom::DOMNodeType type, std::string_view name,
                                                std::string_view namespaceURI, std::string_view text);

// Makes the fragment let go of the children nothing holds any more.
void ReleaseUnheldChildren(const xmldom::IXMLDOMNodePtr& fragment);

// Each namespace declaration below `element` written once, where it is in
// scope (see ITreeMoves::tidyDeclarations).
void TidyDeclarations(const xmldom::IXMLDOMNodePtr& element);

}  // namespace ostrel::dom
