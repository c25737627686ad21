// SPDX-License-Identifier: MIT
// Finds the XML declaration a parsed document started with, so the service
// can keep it as a processing instruction whose content is the declaration's
// pseudo-attributes exactly as written. libxml2 keeps only what it understood
// (version, encoding, standalone) and no node.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

namespace xmldom::io {

// The text between "<?xml" and "?>" at the start of the raw input, trimmed,
// or nullopt when it has no declaration or is in an encoding this does not
// read (UTF-8 with or without BOM, ASCII-compatible sets and UTF-16 are read).
std::optional<std::string> DeclarationInSource(std::string_view bytes);

// True when the raw input starts the way libxml2 recognises UTF-16 by (a
// byte order mark, or "<?" in UTF-16).
bool StartsAsUtf16(std::string_view bytes);

// True when an input that starts with `head` is UTF-16 and its last two
// bytes, `tail`, are a high surrogate: the first half of a character whose
// second half is missing, which libxml2 drops without a word.
bool EndsInUtf16HighSurrogate(std::string_view head, std::string_view tail);

// The declaration rebuilt from what libxml2 recorded, or nullopt when the
// document had none: used when the source could not be read back.
std::optional<std::string> DeclarationRecordedBy(const xmlDoc& doc);

// Links a processing instruction named "xml" with `content` in front of the
// document's children. False on allocation failure.
bool InsertDeclarationNode(xmlDocPtr doc, const std::string& content);

}  // namespace xmldom::io
