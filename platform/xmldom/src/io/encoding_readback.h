// SPDX-License-Identifier: MIT
// Before a save in an encoding other than UTF-8: whether the parser can read
// a file in that encoding at all. It reads the XML declaration before it knows
// the encoding, so it needs the declaration's bytes in a form it recognises:
// ASCII and what is compatible with it, UTF-16 (by its byte order mark or its
// first characters), UCS-4 big-endian and EBCDIC. UTF-7, HZ, UTF-32 with a
// byte order mark and UCS-4 little-endian, for instance, it cannot read; iconv
// writes them all the same.
#pragma once

#include <string>
#include <string_view>

namespace xmldom::io {

// True when a small document that starts with `declaration` (the whole
// "<?xml ...?>") and holds every kind of markup, written by the output
// encoder for `encoding`, parses back to what was written.
bool ParserReadsBack(std::string_view declaration, const std::string& encoding);

}  // namespace xmldom::io
