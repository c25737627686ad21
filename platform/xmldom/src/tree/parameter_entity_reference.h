// SPDX-License-Identifier: MIT
// References to external parameter entities in an internal subset
// ("<!ENTITY % p SYSTEM 'p.dtd'> %p;"). The parser reads no external entity,
// and libxml2 then keeps no trace of where the reference stood: writing the
// subset would drop it, and the saved document could lose declarations it
// needs. The parser leaves a node of ours there instead, among the DTD's
// children: an entity reference named "%p". Writing the subset puts the
// reference back in its place, validation reads the entity where it is
// referred to, and copies of the document keep it. The DOM shows no child of
// a DTD, so no caller ever sees one.
#pragma once

#include <libxml/tree.h>

#include <string_view>

namespace xmldom::core {

// Appends a reference to the parameter entity `name` to the children of
// `dtd`. Throws std::bad_alloc.
void AppendParameterEntityReference(xmlDtdPtr dtd, const xmlChar* name);

// A copy of `reference` for the document `doc`. Throws std::bad_alloc.
xmlNodePtr CopyParameterEntityReference(const xmlNode* reference, xmlDocPtr doc);

bool IsParameterEntityReference(const xmlNode* node) noexcept;

// The name of the entity referred to, without the '%'.
std::string_view ReferencedParameterEntity(const xmlNode* reference) noexcept;

}  // namespace xmldom::core
