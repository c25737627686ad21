// SPDX-License-Identifier: MIT
#include "internal/xml/document/schema_location.h"

#include <cstdint>

#include "ostrel/com/variant.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"

namespace ostrel::document {
namespace {

using xmldom::IXMLDOMAttribute;
using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMElement;
using xmldom::IXMLDOMNamedNodeMap;
using xmldom::IXMLDOMNode;

constexpr std::u16string_view kXsiPrefixed = u"xsi:";
constexpr std::u16string_view kXsiDeclaration = u"xmlns:xsi";

bool HasXsiPrefix(const com::BString& qualifiedName) {
  return qualifiedName.view().starts_with(kXsiPrefixed);
}

// True when the element's own name, one of its attributes or an explicit
// declaration binds "xsi" here.
bool BindsXsi(const xmldom::IXMLDOMNodePtr& element) {
  if (HasXsiPrefix(dom::Get(element, &IXMLDOMNode::get_nodeName))) return true;
  const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(element, &IXMLDOMNode::get_attributes);
  const std::int32_t length = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_length);
  for (std::int32_t index = 0; index < length; ++index) {
    const xmldom::IXMLDOMNodePtr attribute = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_item, index);
    const com::BString name = dom::Get(attribute, &IXMLDOMNode::get_nodeName);
    if (name.view() == kXsiDeclaration || HasXsiPrefix(name)) return true;
  }
  return false;
}

// The DOM service's setAttribute refuses a prefix bound nowhere in scope, so
// look for a binding on the element and its ancestor elements first.
bool XsiBoundInScope(const xmldom::IXMLDOMElementPtr& element) {
  for (xmldom::IXMLDOMNodePtr node(element); node; node = dom::Get(node, &IXMLDOMNode::get_parentNode)) {
    if (dom::Get(node, &IXMLDOMNode::get_nodeType) != xmldom::NODE_ELEMENT) return false;
    if (BindsXsi(node)) return true;
  }
  return false;
}

void AddNamespacedAttribute(const xmldom::IXMLDOMElementPtr& element,
                            const SchemaLocationAttribute& attribute) {
  const xmldom::IXMLDOMDocument2Ptr document = dom::Get(element, &IXMLDOMNode::get_ownerDocument);
  const com::Variant type(static_cast<std::int16_t>(xmldom::NODE_ATTRIBUTE));
  const xmldom::IXMLDOMNodePtr created =
      dom::Get(document, &IXMLDOMDocument2::createNode, type, com::BString(attribute.qualifiedName),
               com::BString(xmldom::kXsiNamespaceUtf16));
  const xmldom::IXMLDOMAttributePtr node = dom::As<IXMLDOMAttribute>(created);
  dom::Call(node, &IXMLDOMAttribute::put_value, dom::Wide(attribute.value));
  dom::Get(element, &IXMLDOMElement::setAttributeNode, node.get());
}

}  // namespace

std::optional<SchemaLocationAttribute> SchemaLocationFor(const std::string& namespaceURI,
                                                         const std::string& schemaLocation) {
  if (schemaLocation.empty()) return std::nullopt;
  if (namespaceURI.empty()) {
    return SchemaLocationAttribute{u"xsi:noNamespaceSchemaLocation", u"noNamespaceSchemaLocation",
                                   schemaLocation};
  }
  return SchemaLocationAttribute{u"xsi:schemaLocation", u"schemaLocation",
                                 namespaceURI + " " + schemaLocation};
}

bool HasSchemaLocation(const xmldom::IXMLDOMElementPtr& element, const SchemaLocationAttribute& attribute) {
  if (dom::Get(element, &IXMLDOMElement::getAttributeNode, com::BString(attribute.qualifiedName))) {
    return true;
  }
  // The same attribute under another prefix: adding ours would make a
  // duplicate that no parser accepts.
  const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(element, &IXMLDOMNode::get_attributes);
  return static_cast<bool>(dom::Get(attributes, &IXMLDOMNamedNodeMap::getQualifiedItem,
                                    com::BString(attribute.localName),
                                    com::BString(xmldom::kXsiNamespaceUtf16)));
}

void WriteSchemaLocation(const xmldom::IXMLDOMElementPtr& element, const SchemaLocationAttribute& attribute) {
  if (XsiBoundInScope(element)) {
    dom::Call(element, &IXMLDOMElement::setAttribute, com::BString(attribute.qualifiedName),
              dom::Wide(attribute.value));
  } else {
    AddNamespacedAttribute(element, attribute);
  }
}

}  // namespace ostrel::document
