// SPDX-License-Identifier: MIT
// The typed interface each kind of new node must offer before it is filled
// and placed: IXMLDOMElement, IXMLDOMAttribute, IXMLDOMText (text and CDATA),
// IXMLDOMComment or IXMLDOMProcessingInstruction.
#pragma once

#include "ostrel/xml/node.h"
#include "ostrel/xmldom.h"

namespace ostrel::nodes {

// The node, as IXMLDOMNode of its typed interface; raises E_POINTER when the
// node is empty or does not offer the interface of `kind`.
xmldom::IXMLDOMNodePtr AsTyped(CNode::ENodeType kind, const xmldom::IXMLDOMNodePtr& node);

}  // namespace ostrel::nodes
