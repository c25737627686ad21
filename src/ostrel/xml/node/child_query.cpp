/*
 * Builds XPath texts for child elements or attributes of a given name and runs them from a context
 * node. The static functions write the text and keep the namespace URI beside it; the Select
 * methods then bind the prefix to that URI. Both sides test whether the URI is empty, and they
 * must agree: a prefixed text run through the plain calls would have no binding for its prefix.
 */
#include "ostrel/xml/node/child_query.h"

#include <cstdint>

#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/dom/strings.h"

namespace ostrel::queries {
namespace {

using xmldom::IXMLDOMNode;

// "name" or "xml-ostrel:name", after `lead` ("" or "@").
std::string QualifiedStep(std::string_view lead, std::string_view namespaceURI, std::string_view name) {
  std::string text(lead);
  if (!namespaceURI.empty()) {
    text += kBoundPrefix;
    text += ':';
  }
  text += name;
  return text;
}

}  // namespace

ChildQuery ChildQuery::Elements(std::string_view namespaceURI, std::string_view name) {
  return {QualifiedStep("", namespaceURI, name), namespaceURI};
}

// The index counts from 0 and XPath positions from 1, so index 2 of "item" gives "item[position()
// = 3]". An index of -1 gives position 0, which no node has.
ChildQuery ChildQuery::ElementAt(std::string_view namespaceURI, std::string_view name, int index) {
  // Widened so that the largest index still gives its true position.
  const std::int64_t position = std::int64_t{index} + 1;
  return {QualifiedStep("", namespaceURI, name) + "[position() = " + std::to_string(position) + "]",
          namespaceURI};
}

ChildQuery ChildQuery::Attribute(std::string_view namespaceURI, std::string_view name) {
  return {QualifiedStep("@", namespaceURI, name), namespaceURI};
}

// The result is not passed through dom::Require, so callers must be ready for an empty pointer
// when nothing matches.
xmldom::IXMLDOMNodePtr ChildQuery::SelectFirst(const xmldom::IXMLDOMNodePtr& context) const {
  if (namespaceURI_.empty()) return dom::Get(context, &IXMLDOMNode::selectSingleNode, dom::Wide(text_));
  return dom::Get(context, &IXMLDOMNode::selectSingleNodeNS, dom::Wide(text_), dom::Wide(kBoundPrefix),
                  dom::Wide(namespaceURI_));
}

xmldom::IXMLDOMNodeListPtr ChildQuery::SelectAll(const xmldom::IXMLDOMNodePtr& context) const {
  xmldom::IXMLDOMNodeListPtr matches = namespaceURI_.empty()
                                           ? dom::Get(context, &IXMLDOMNode::selectNodes, dom::Wide(text_))
                                           : dom::Get(context, &IXMLDOMNode::selectNodesNS, dom::Wide(text_),
                                                      dom::Wide(kBoundPrefix), dom::Wide(namespaceURI_));
  // A null list is refused here, so callers can walk the result without testing it first.
  dom::Require(matches);
  return matches;
}

}  // namespace ostrel::queries
