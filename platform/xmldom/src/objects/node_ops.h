// SPDX-License-Identifier: MIT
// The IXMLDOMNode calls on plain libxml2 nodes (documents included, as
// xmlDoc cast to xmlNode). The proxies forward to these.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "objects/failure.h"
#include "ostrel/xmldom/interfaces.h"

namespace xmldom::objects {

// Names and values (node_values.cpp).
HRESULT GetNodeName(const xmlNode* node, BString* out);
HRESULT GetNodeValue(const xmlNode* node, BString* out);
HRESULT PutNodeValue(xmlNodePtr node, const BString& value);
HRESULT GetNodeType(const xmlNode* node, DOMNodeType* out);
HRESULT GetNodeTypeString(const xmlNode* node, BString* out);
HRESULT GetNamespaceURI(const xmlNode* node, BString* out);
HRESULT GetPrefix(const xmlNode* node, BString* out);
HRESULT GetBaseName(const xmlNode* node, BString* out);
HRESULT GetText(const xmlNode* node, BString* out);
// The same text in UTF-8, into `out`.
HRESULT GetTextUtf8(const xmlNode* node, std::string& out);
HRESULT PutText(xmlNodePtr node, const BString& text);
// put_nodeValue and put_text for text in UTF-8 that has passed
// ToUtf8Content's checks already (CheckUtf8Content).
HRESULT PutCheckedValue(xmlNodePtr node, std::string_view utf8);
HRESULT PutCheckedText(xmlNodePtr node, std::string_view utf8);
HRESULT GetDataLength(const xmlNode* node, std::int32_t* out);

// Navigation (node_navigation.cpp).
HRESULT GetParentNode(const xmlNode* node, IXMLDOMNode** out);
HRESULT GetFirstChild(const xmlNode* node, IXMLDOMNode** out);
HRESULT GetLastChild(const xmlNode* node, IXMLDOMNode** out);
HRESULT GetPreviousSibling(const xmlNode* node, IXMLDOMNode** out);
HRESULT GetNextSibling(const xmlNode* node, IXMLDOMNode** out);
HRESULT GetChildNodes(IXMLDOMNode* self, xmlNodePtr node, IXMLDOMNodeList** out);
HRESULT GetAttributes(IXMLDOMNode* self, xmlNodePtr node, IXMLDOMNamedNodeMap** out);
HRESULT GetOwnerDocument(const xmlNode* node, IXMLDOMDocument2** out);
HRESULT HasChildNodes(const xmlNode* node, bool* out);

// Tree changes (node_tree.cpp).
HRESULT InsertBefore(xmlNodePtr parent, IXMLDOMNode* new_child, const Variant& ref_child, IXMLDOMNode** out);
HRESULT ReplaceChild(xmlNodePtr parent, IXMLDOMNode* new_child, IXMLDOMNode* old_child, IXMLDOMNode** out);
HRESULT RemoveChild(xmlNodePtr parent, IXMLDOMNode* child, IXMLDOMNode** out);
HRESULT AppendChild(xmlNodePtr parent, IXMLDOMNode* new_child, IXMLDOMNode** out);
HRESULT CloneNode(const xmlNode* node, bool deep, IXMLDOMNode** out);

// Markup, XPath and XSLT (node_query.cpp).
HRESULT GetXml(const xmlNode* node, BString* out);
// The same markup in UTF-8, into `out` (left empty on failure).
HRESULT GetXmlUtf8(const xmlNode* node, std::string& out);
HRESULT SelectNodes(xmlNodePtr node, const BString& query, const BString* prefix, const BString* uri,
                    IXMLDOMNodeList** out);
HRESULT SelectSingleNode(xmlNodePtr node, const BString& query, const BString* prefix, const BString* uri,
                         IXMLDOMNode** out);
HRESULT TransformNode(xmlNodePtr node, IXMLDOMNode* stylesheet, BString* out);

// Element calls (element_ops.cpp).
HRESULT GetAttribute(xmlNodePtr element, const BString& name, BString* out);
HRESULT SetAttribute(xmlNodePtr element, const BString& name, const BString& value);
HRESULT RemoveAttribute(xmlNodePtr element, const BString& name);
HRESULT GetAttributeNode(xmlNodePtr element, const BString& name, IXMLDOMAttribute** out);
HRESULT SetAttributeNode(xmlNodePtr element, IXMLDOMAttribute* attribute, IXMLDOMAttribute** out);

}  // namespace xmldom::objects
