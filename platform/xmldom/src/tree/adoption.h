// SPDX-License-Identifier: MIT
// Moving a detached subtree into another xmlDoc (adoption; the counting
// rules are in lifetime.h).
#pragma once

#include <libxml/tree.h>

#include "tree/lifetime.h"

namespace xmldom::tree {

// Moves `top` (unlinked or about to be placed) and everything below it to
// `to`: doc pointers, names owned by the source's dictionary, entity
// references (re-resolved in the target), stored namespaces, ID
// registrations, and the proxies' counts (added to the target at once).
[[nodiscard]] PendingRelease MoveToDocument(xmlNodePtr top, xmlDocPtr to);

}  // namespace xmldom::tree
