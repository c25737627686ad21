// SPDX-License-Identifier: MIT
// Before a save in an encoding other than UTF-8: whether the parser can read
// a file in that encoding at all. It reads the XML declaration before it knows
// the encoding, so it needs the declaration's bytes in a form it recognises:
// ASCII and what is compatible with it, UTF-16 (by its byte order mark or its
// first characters), UCS-4 big-endian and EBCDIC. UTF-7, HZ, UTF-32 with a
// byte order mark and UCS-4 little-endian, for instance, it cannot read; iconv
// writes them all the same. Nor can it read code pages that write the
// declaration's own characters otherwise (the 7-bit national variants of
// ASCII, EBCDIC code pages without the quotation mark where EBCDIC-US has it).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace xmldom::io {

// A file in an EBCDIC code page is recognised as EBCDIC by its first bytes,
// and libxml2 2.9 reads its first 45 bytes in one code page of its own choice
// (EBCDIC-US), the rest only in the one the declaration names. Several
// characters of markup differ between them ('!' of "<!DOCTYPE" and "<!--",
// '[' of an internal subset), so a save in an EBCDIC code page fills the
// declaration's line with spaces, which all of them write alike, until the
// markup after it starts beyond those bytes.
inline constexpr std::size_t kEbcdicFirstBytesReadAlike = 45;

// What a save in `encoding` writes after an XML declaration of
// `declaration_length` bytes: the newline, and before it the spaces an
// EBCDIC code page needs.
std::string DeclarationLineEnd(std::size_t declaration_length, const std::string& encoding);

// True when a small document that starts with `declaration` (the whole
// "<?xml ...?>"), its line end as a save writes it and then every kind of
// markup, written by the output encoder for `encoding`, parses back to what
// was written.
bool ParserReadsBack(std::string_view declaration, const std::string& encoding);

}  // namespace xmldom::io
