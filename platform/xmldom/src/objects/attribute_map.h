// SPDX-License-Identifier: MIT
// The attribute map of an element: the ordinary attributes in their order,
// then the explicit namespace declarations in theirs.
#pragma once

#include <libxml/tree.h>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom::objects {

// A map over `element`, whose object `owner` it holds (one reference).
IXMLDOMNamedNodeMap* NewAttributeMap(IXMLDOMNode* owner, xmlNodePtr element);

}  // namespace xmldom::objects
