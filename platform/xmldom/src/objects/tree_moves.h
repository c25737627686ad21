// SPDX-License-Identifier: MIT
// The DOM service's side of the private tree moves
// (internal/xmldom/tree_moves.h): one object for the whole service, handed out
// by the node objects' QueryInterface.
#pragma once

#include "internal/xmldom/tree_moves.h"

namespace xmldom::core {

ITreeMoves* TreeMovesService() noexcept;

}  // namespace xmldom::core
