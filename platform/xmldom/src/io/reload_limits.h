// SPDX-License-Identifier: MIT
// Before a save: finds what a tree holds beyond what the parser reads, so
// that a file that would not load again is never written. Built trees can
// hold what parsed ones cannot: a text node larger than the parser builds, a
// comment, processing instruction or CDATA section larger than it reads, a
// start tag larger than it looks ahead, elements nested deeper than it goes.
#pragma once

#include <libxml/parserInternals.h>
#include <libxml/tree.h>

#include <cstddef>
#include <string>

#include "io/text_node_limit.h"

namespace xmldom::io {

// Sizes in UTF-8 bytes, as the parser counts them.
struct ReadLimits {
  // Adjacent text nodes (and adjacent CDATA sections) are read as one.
  std::size_t textNode = kMaxTextNodeBytes;
  // The content of one comment, processing instruction or CDATA section.
  std::size_t content = XML_MAX_TEXT_LENGTH;
  // One start tag as written, attributes and namespace declarations
  // included. libxml2 holds it whole within its 10,000,000-byte read-ahead,
  // with some of what came before still in the buffer.
  std::size_t startTag = XML_MAX_LOOKUP_LIMIT - 100'000;
  // Elements nested in one another, the document element counted as one:
  // libxml2 refuses a 258th level (its xmlParserMaxDepth of 256, compared
  // with the elements open before the new one).
  std::size_t depth = 257;
};

// Empty when every node below `top` reads back within `limits`; otherwise a
// description of the first that does not. `unicode_output` tells whether
// every character is written as itself: otherwise each non-ASCII character is
// counted as a character reference.
std::string FirstBeyondReadLimits(const xmlNode* top, bool unicode_output, const ReadLimits& limits = {});

}  // namespace xmldom::io
