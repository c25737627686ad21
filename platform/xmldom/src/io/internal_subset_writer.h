// SPDX-License-Identifier: MIT
// The markup of a document type node with its internal subset, written so
// that a parser reads back the same declarations.
//
// libxml2 2.9's own writer puts an attribute default between quotes as it is
// stored, decoded: "&lt;" comes out as a bare '<' (not allowed in an
// attribute value) and "&#10;" as a line feed (read back as a space). It also
// drops comments and processing instructions of a subset without
// declarations, and writes notations in the order of a hash table, which
// changes from one load to the next.
#pragma once

#include <libxml/tree.h>
#include <libxml/valid.h>

#include <string>
#include <vector>

namespace xmldom::io {

// "<!DOCTYPE name PUBLIC|SYSTEM ... [declarations]>" in UTF-8. Notations come
// first, sorted by name (libxml2 keeps no order for them); then the other
// declarations, comments and processing instructions as the subset holds them.
std::string DocumentTypeMarkup(const xmlDtd& dtd);

// The notations a document type declares, sorted by name.
std::vector<xmlNotation*> NotationsByName(const xmlDtd& dtd);

}  // namespace xmldom::io
