// SPDX-License-Identifier: MIT
// Entities in the tree: the replacement text of internal entities, and the
// references to external parameter entities an internal subset keeps.
#pragma once

#include <libxml/entities.h>
#include <libxml/tree.h>

#include <string_view>

#include "ostrel/com/hresult.h"

namespace xmldom::tree {

// ---- Replacement text of internal entities ---------------------------------
// The nodes of an internal entity's replacement text. libxml2 parses them
// the first time a document references the entity; a reference created or
// moved in later to an entity the text never referenced finds none, so they
// are parsed here the same way, with every message captured and nothing
// loaded from outside.

// Gives `entity` of `doc` its content nodes when it has none yet. S_OK also
// when the text does not parse (the entity then keeps none); E_OUTOFMEMORY
// on allocation failure.
com::HRESULT EnsureEntityContent(xmlDocPtr doc, xmlEntityPtr entity) noexcept;

// ---- References to external parameter entities -----------------------------
// References to external parameter entities in an internal subset
// ("<!ENTITY % p SYSTEM 'p.dtd'> %p;"). The parser reads no external entity,
// and libxml2 then keeps no trace of where the reference stood: writing the
// subset would drop it, and the saved document could lose declarations it
// needs. The parser leaves a node of ours there instead, among the DTD's
// children: an entity reference named "%p". Writing the subset puts the
// reference back in its place, validation reads the entity where it is
// referred to, and copies of the document keep it. The DOM shows no child of
// a DTD, so no caller ever sees one.

// Appends a reference to the parameter entity `name` to the children of
// `dtd`. Throws std::bad_alloc.
void AppendParameterEntityReference(xmlDtdPtr dtd, const xmlChar* name);

// A copy of `reference` for the document `doc`. Throws std::bad_alloc.
xmlNodePtr CopyParameterEntityReference(const xmlNode* reference, xmlDocPtr doc);

bool IsParameterEntityReference(const xmlNode* node) noexcept;

// The name of the entity referred to, without the '%'.
std::string_view ReferencedParameterEntity(const xmlNode* reference) noexcept;

}  // namespace xmldom::tree
