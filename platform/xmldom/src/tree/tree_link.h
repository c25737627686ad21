// SPDX-License-Identifier: MIT
// Linking nodes into a tree without libxml2's helpers, which merge adjacent
// text nodes and free one of them (xmlAddChild, xmlAddNextSibling, ...).
#pragma once

#include <libxml/tree.h>

namespace xmldom::tree {

// Links the unlinked `node` under `parent` before `before` (a child of
// `parent`), or last when `before` is null.
void LinkChild(xmlNodePtr parent, xmlNodePtr node, xmlNodePtr before) noexcept;

// Links the unlinked `attribute` into `element`'s attributes before
// `before`, or last when it is null.
void LinkAttribute(xmlNodePtr element, xmlAttrPtr attribute, xmlAttrPtr before) noexcept;

}  // namespace xmldom::tree
