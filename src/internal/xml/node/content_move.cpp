// SPDX-License-Identifier: MIT
#include "internal/xml/node/content_move.h"

#include <cstdint>

#include "internal/xml/dom/call.h"
#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/throw_xml.h"

namespace ostrel::nodes {
namespace {

using xmldom::IXMLDOMNamedNodeMap;
using xmldom::IXMLDOMNode;

void MoveChildren(const xmldom::IXMLDOMNodePtr& source, const xmldom::IXMLDOMElementPtr& target) {
  // The first child is read anew each time because removing a child makes its next sibling the
  // first. Children A, B, C are thus appended as A, B, C. Asking the removed child for its sibling
  // would end the walk after one step.
  for (xmldom::IXMLDOMNodePtr child = dom::Get(source, &IXMLDOMNode::get_firstChild); child;
       child = dom::Get(source, &IXMLDOMNode::get_firstChild)) {
    const xmldom::IXMLDOMNodePtr removed = dom::Get(source, &IXMLDOMNode::removeChild, child.get());
    dom::Get(target, &IXMLDOMNode::appendChild, dom::Require(removed));
  }
}

void MoveAttributes(const xmldom::IXMLDOMNodePtr& source, const xmldom::IXMLDOMElementPtr& target) {
  const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(source, &IXMLDOMNode::get_attributes);
  for (std::int32_t length = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_length); length > 0;) {
    // Item 0 is taken each time, since a removal shifts the remaining attributes; a rising index
    // would skip some.
    const xmldom::IXMLDOMNodePtr first = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_item, 0);
    const com::BString name = dom::Get(first, &IXMLDOMNode::get_nodeName);
    const xmldom::IXMLDOMNodePtr removed = dom::Get(attributes, &IXMLDOMNamedNodeMap::removeNamedItem, name);
    const std::int32_t remaining = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_length);
    // With two attributes, `length` goes 2, 1, 0. If it still reads 2 after the first removal,
    // this raises before that attribute is set on the target.
    if (remaining >= length) {
      errors::ThrowXml("Cannot move attribute " + dom::Narrow(name) + ": it stays on the source element");
    }
    length = remaining;
    const xmldom::IXMLDOMNamedNodeMapPtr targetAttributes = dom::Get(target, &IXMLDOMNode::get_attributes);
    dom::Get(targetAttributes, &IXMLDOMNamedNodeMap::setNamedItem, dom::Require(removed));
  }
}

}  // namespace

xmldom::IXMLDOMNodePtr MoveContentInto(const xmldom::IXMLDOMNodePtr& created,
                                       const xmldom::IXMLDOMNodePtr& source) {
  const xmldom::IXMLDOMElementPtr element = dom::As<xmldom::IXMLDOMElement>(created);
  // Children go first, so if an attribute fails to move, they are already in `element`. The source
  // element itself keeps its place in its own tree.
  MoveChildren(source, element);
  MoveAttributes(source, element);
  return dom::As<IXMLDOMNode>(element);
}

}  // namespace ostrel::nodes
