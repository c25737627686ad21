// SPDX-License-Identifier: MIT
// The encoding a document is saved in, and what a save in it refuses before
// anything is written: an encoding libxml2 does not know or the parser could
// not read back, a malformed declaration, then in the content a name the
// encoding cannot hold or anything beyond what the parser reads. Shared by
// the whole save and the record writer, which saves a document in parts.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

#include "io/reload_limits.h"
#include "shared/libxml_owned.h"

namespace xmldom::io {

struct SaveEncoding {
  std::string name;  // the declaration's encoding; UTF-8 without one
  shared::OwnedEncoder encoder;
  // What follows the declaration: its newline, after the spaces an EBCDIC
  // code page needs (see DeclarationLineEnd); a newline without one.
  std::string afterDeclaration = "\n";
};

// The encoding `doc` is saved in, or nothing with the refusal in `refusal`.
std::optional<SaveEncoding> SaveEncodingOf(const xmlDoc& doc, std::string& refusal);

// Empty when the subtree at `top` can be written in `encoding` and reads
// back within `limits`; otherwise why not.
std::string ContentRefusal(const xmlNode& top, SaveEncoding& encoding, const ReadLimits& limits = {});

}  // namespace xmldom::io
