// SPDX-License-Identifier: MIT
// The attributes of an element as the DOM sees them: the ordinary
// attributes, then the explicit namespace declarations. Shared by the element
// calls and the attribute map.
#pragma once

#include <libxml/tree.h>

#include <string_view>

#include "objects/failure.h"

namespace xmldom::objects {

// One item of the map: an attribute or an explicit declaration.
struct AttributeItem {
  xmlAttrPtr attribute = nullptr;
  xmlNsPtr declaration = nullptr;
  explicit operator bool() const noexcept { return attribute != nullptr || declaration != nullptr; }
};

std::int32_t CountItems(const xmlNode* element) noexcept;
AttributeItem ItemAt(const xmlNode* element, std::int32_t index) noexcept;
AttributeItem FindByName(const xmlNode* element, std::string_view qname) noexcept;
AttributeItem FindByQualified(const xmlNode* element, std::string_view base_name,
                              std::string_view uri) noexcept;

// The object for an item (one new reference).
IXMLDOMNode* WrapItem(xmlNodePtr element, AttributeItem item);

// setAttribute: "xmlns"/"xmlns:p" declare; a prefix must be bound in scope.
HRESULT SetAttributeText(xmlNodePtr element, std::string_view qname, std::string_view value);

// Takes the item off the element; *removed (may be null) gets its object.
HRESULT RemoveItem(xmlNodePtr element, AttributeItem item, IXMLDOMNode** removed);

// setNamedItem/setAttributeNode: places `item`, replacing an attribute of
// the same name; *replaced (may be null) gets the replaced one, if any.
HRESULT PutItem(xmlNodePtr element, IXMLDOMNode* item, IXMLDOMNode** replaced);

// What createNode(NODE_ATTRIBUTE, qname, uri), put_text(value) and then
// setNamedItem on `element` do, without an object for the attribute until
// it is made: for a name that passed CheckAttributeName and a value checked
// as ToUtf8Content checks text. *out gets the attribute placed.
HRESULT AppendAttribute(xmlNodePtr element, std::string_view qname, std::string_view uri,
                        std::string_view value, IXMLDOMNode** out);

}  // namespace xmldom::objects
