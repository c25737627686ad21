// SPDX-License-Identifier: MIT
// Moving the content of one element into a new one: the children in their
// order, then the attributes (namespace declarations included), leaving the
// source element empty.
#pragma once

#include "ostrel/xmldom.h"

namespace ostrel::nodes {

// Moves the content of `source` (which must be an element: E_POINTER
// otherwise) into `created` (which must offer IXMLDOMElement) and returns
// `created`. Nothing is rolled back on failure: what has moved stays moved.
// Should the DOM service keep supplying an attribute that it was asked to
// remove (the map does not shrink), the move stops with a CXmlException
// instead of looping.
xmldom::IXMLDOMNodePtr MoveContentInto(const xmldom::IXMLDOMNodePtr& created,
                                       const xmldom::IXMLDOMNodePtr& source);

}  // namespace ostrel::nodes
