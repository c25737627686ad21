// SPDX-License-Identifier: MIT
// Copies of nodes (cloneNode), written here so that implicit declarations
// keep their mark and no prefix is ever invented.
#pragma once

#include <libxml/tree.h>

namespace xmldom::tree {

// A detached copy of `source` in `doc` (deep: with all descendants; an
// element's attributes and declarations are always copied). The copy carries
// the declarations its namespaces need (implicit where the source had them
// from its ancestors). Throws std::bad_alloc.
xmlNodePtr CopyNode(const xmlNode* source, xmlDocPtr doc, bool deep);

// A copy of the whole document `source` into the empty `target`.
void CopyDocumentContent(const xmlDoc* source, xmlDocPtr target);

// A copy of the internal subset of `source` (which has one) as that of
// `target`, which has none, not yet linked among its children.
xmlDtdPtr CopyInternalSubset(const xmlDoc* source, xmlDocPtr target);

}  // namespace xmldom::tree
