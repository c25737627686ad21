// SPDX-License-Identifier: MIT
// A guard against documents whose entity references expand to far more text
// than the document holds ("quadratic blowup": one large entity referred to
// many times). libxml2 2.9 keeps such references as nodes and accepts the
// document; reading its text, validating or transforming it would then
// expand every reference.
#pragma once

#include <libxml/tree.h>

#include <cstddef>

namespace xmldom::io {

// The most text the references of a document of `input_size` bytes may
// expand to: ten times its size, plus a fixed allowance for small documents.
std::size_t ExpansionLimit(std::size_t input_size) noexcept;

// True when the entity references in `doc` (attribute values included)
// expand to at most `limit` characters in all.
bool ExpansionWithin(const xmlDoc* doc, std::size_t limit);

}  // namespace xmldom::io
