// SPDX-License-Identifier: MIT
// Taking what the parser built out of its tree: a record into a document of
// its own, an outside element into the context document, and a copy of a
// container's start (its attributes and declarations) into the context
// document. The parse runs without a dictionary, so the nodes own their
// names and move to any document as they are.
#pragma once

#include <libxml/tree.h>

#include "objects/document.h"

namespace xmldom::streaming {

// A new document (one COM reference) whose document element is `record`,
// unlinked from the parser's tree. The namespaces in scope where it stood
// are declared on it (implicitly), so that it reads alone as it read in
// place, QName values included; the parser's internal subset comes along
// where it has one, for the entity references. Throws std::bad_alloc.
objects::Document* TakeRecord(xmlNodePtr record);

// Moves `element` from the parser's tree into `context` (the context
// document), not linked yet, with the namespaces in scope where it stood
// declared on it, as a record is taken. Throws std::bad_alloc.
xmlNodePtr TakeOutside(xmlNodePtr element, xmlDocPtr context);

// A copy of the start of `source` (its name, attributes and declarations)
// in `context`, not linked yet. Throws std::bad_alloc.
xmlNodePtr CopyStart(const xmlNode* source, xmlDocPtr context);

// Links `element` (taken or copied as above) as the last child of `parent`
// (the document node or an element of the context document); declarations
// the parent's scope makes redundant go.
void JoinContext(xmlNodePtr element, xmlNodePtr parent);

// Frees the children of `element` (in the parser's tree) that came before
// `keep` (or all of them when `keep` is null): what passed between records.
void ClearPassed(xmlNodePtr element, const xmlNode* keep) noexcept;

}  // namespace xmldom::streaming
