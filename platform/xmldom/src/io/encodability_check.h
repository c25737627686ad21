// SPDX-License-Identifier: MIT
// Before a save: finds what the target encoding cannot hold where libxml2
// would otherwise write a character reference that changes the document.
//
// In text and attribute values a reference is the right output and libxml2's
// encoder writes one. In a name (element, attribute, namespace prefix, PI
// target, entity reference) a reference is not well-formed, and in comments,
// PI data and CDATA sections it is not read back as the character, so those
// fail the save before anything is written.
#pragma once

#include <libxml/encoding.h>
#include <libxml/tree.h>

#include <string>

namespace xmldom::io {

// True for the encodings that hold every Unicode character (UTF-8, UTF-16, UCS-4).
bool HoldsAllOfUnicode(const char* encoding_name) noexcept;

// Empty when `encoding_name` can hold every name and markup-bound text of the
// subtree at `top` (a document, or a part of one written on its own);
// otherwise a description of the first that it cannot.
std::string FirstUnencodable(const xmlNode& top, const char* encoding_name, xmlCharEncodingHandler& encoder);

}  // namespace xmldom::io
