// SPDX-License-Identifier: MIT
// The children the DOM shows for a node. An entity reference shows the
// content of its entity declaration: nodes owned by the declaration and
// shared by every reference to it, so they are read-only (never moved,
// changed, unlinked or freed through the DOM). An attribute shows its value's
// text (and entity reference) nodes. A document type's declarations are not
// nodes of the DOM: it shows no children.
#pragma once

#include <libxml/tree.h>

#include "objects/failure.h"

namespace xmldom::objects {

// Attributes and documents have no siblings in the DOM.
inline bool HasShownSiblings(const xmlNode* node) noexcept {
  return node->type != XML_ATTRIBUTE_NODE && node->type != XML_DOCUMENT_NODE;
}

xmlNodePtr ShownFirstChild(const xmlNode* node) noexcept;
xmlNodePtr ShownLastChild(const xmlNode* node) noexcept;

// True for a node inside an entity declaration's content (or an attribute
// of an element there).
bool IsEntityContent(const xmlNode* node) noexcept;

// Fails with a description when `node` is entity content or a
// pseudo-attribute of the XML declaration.
HRESULT CheckWritable(const xmlNode* node);

}  // namespace xmldom::objects
