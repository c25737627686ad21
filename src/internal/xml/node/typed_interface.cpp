// SPDX-License-Identifier: MIT
#include "internal/xml/node/typed_interface.h"

#include "internal/xml/dom/call.h"
#include "internal/xml/dom/query_interface.h"

namespace ostrel::nodes {
namespace {

// The typed pointer must pass dom::Require before it is turned back into IXMLDOMNode, so a node
// that lacks the interface stops here and never comes back as an empty result.
template <class Typed>
xmldom::IXMLDOMNodePtr Through(const xmldom::IXMLDOMNodePtr& node) {
  const com::ComPtr<Typed> typed = dom::As<Typed>(node);
  return xmldom::IXMLDOMNodePtr(dom::Require(typed));
}

}  // namespace

xmldom::IXMLDOMNodePtr AsTyped(CNode::ENodeType kind, const xmldom::IXMLDOMNodePtr& node) {
  switch (kind) {
    case CNode::Element:
      return Through<xmldom::IXMLDOMElement>(node);
    case CNode::Text:
    case CNode::CData:
      return Through<xmldom::IXMLDOMText>(node);
    case CNode::Comment:
      return Through<xmldom::IXMLDOMComment>(node);
    case CNode::ProcessingInstruction:
      return Through<xmldom::IXMLDOMProcessingInstruction>(node);
    case CNode::Attribute:
      break;
  }
  // Attribute arrives here through its break, as does a value outside the listed kinds, so every
  // path that leaves the switch still returns a checked node.
  return Through<xmldom::IXMLDOMAttribute>(node);
}

}  // namespace ostrel::nodes
