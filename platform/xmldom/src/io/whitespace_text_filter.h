// SPDX-License-Identifier: MIT
// With preserveWhiteSpace false the service drops whitespace-only text at
// parse. libxml2's XML_PARSE_NOBLANKS is not that rule (it keeps blanks in
// leaf elements, after the last child and wherever a DTD is in play), so the
// parsed tree is filtered instead.
#pragma once

#include <libxml/tree.h>

namespace xmldom::io {

// Frees every text node of the document's elements that holds only XML white
// space (space, tab, CR, LF), except under xml:space="preserve". CDATA
// sections, attribute values and entity content are left alone.
void DropWhitespaceOnlyText(xmlDocPtr doc) noexcept;

}  // namespace xmldom::io
