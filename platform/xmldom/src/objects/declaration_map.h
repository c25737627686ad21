// SPDX-License-Identifier: MIT
// The attribute map of the XML declaration: its pseudo-attributes (version,
// encoding, standalone, as written) as attributes. They are read from the
// declaration's data whenever asked and cannot be changed through the map or
// the attribute objects; changing the data changes them.
#pragma once

#include <libxml/tree.h>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom::objects {

// A map over `declaration`, whose object `owner` it holds (one reference).
IXMLDOMNamedNodeMap* NewDeclarationMap(IXMLDOMNode* owner, xmlNodePtr declaration);

// True for an attribute object the map handed out.
bool IsPseudoAttribute(const xmlNode* node) noexcept;

}  // namespace xmldom::objects
