// SPDX-License-Identifier: MIT
// The DOM service's side of its private interfaces with the library
// (internal/xmldom/): one object per interface for the whole service, handed
// out by QueryInterface, of the node objects for all three and of the
// document too for the UTF-8 markup.
#pragma once

#include "internal/xmldom/child_lookup.h"
#include "internal/xmldom/tree_moves.h"
#include "internal/xmldom/utf8_markup.h"

namespace xmldom::objects {

// The typed child lookups (child_lookup_service.cpp).
IChildLookup* ChildLookupService() noexcept;

// The tree moves (tree_moves_service.cpp).
ITreeMoves* TreeMovesService() noexcept;

// The UTF-8 markup (utf8_markup_service.cpp).
IUtf8Markup* Utf8MarkupService() noexcept;

}  // namespace xmldom::objects
