// SPDX-License-Identifier: MIT
// String conversions between the COM side (UTF-16 BString) and libxml2
// (UTF-8 xmlChar).
#pragma once

#include <libxml/xmlstring.h>

#include <string>
#include <string_view>

#include "objects/failure.h"
#include "ostrel/com/bstring.h"
#include "shared/xml_chars.h"

namespace xmldom::objects {

// The node layer reads libxml2's strings through these throughout.
using shared::View;
using shared::Xml;

// UTF-16 to UTF-8; an unpaired surrogate fails with error information, and
// so does U+0000, which libxml2's C strings would silently cut off at.
HRESULT ToUtf8(const com::BString& text, std::string& out);
// The same for names, values and namespace URIs that go into the tree: also
// refuses characters XML 1.0 cannot hold at all (control characters other
// than tab, line feed and carriage return, U+FFFE, U+FFFF), since a document
// holding them would not load again.
HRESULT ToUtf8Content(const com::BString& text, std::string& out);
// The checks of ToUtf8Content on text in UTF-8, with the same errors; text
// that is not valid UTF-8 fails too. Throws std::bad_alloc.
HRESULT CheckUtf8Content(std::string_view utf8);
// True when every unit of `text` is one ToUtf8Content accepts.
bool HoldsOnlyXmlChars(std::u16string_view text) noexcept;

// Stores `utf8` into *out as UTF-16 (S_OK).
HRESULT PutString(std::string_view utf8, com::BString* out);
// Stores an absent string (S_FALSE).
HRESULT PutAbsent(com::BString* out) noexcept;
// S_FALSE with an absent string when `utf8` is null, else S_OK with it.
HRESULT PutOptional(const xmlChar* utf8, com::BString* out);

}  // namespace xmldom::objects
