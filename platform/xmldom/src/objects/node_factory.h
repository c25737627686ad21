// SPDX-License-Identifier: MIT
// Creating detached nodes of a document by DOM type number and name.
#pragma once

#include <libxml/tree.h>

#include <string_view>

#include "objects/failure.h"

namespace xmldom::objects {

// Element `qname` in `uri` (empty: no namespace; a prefix is then kept
// literally). The namespace is declared implicitly on the element.
HRESULT CreateElement(xmlDocPtr doc, std::string_view qname, std::string_view uri, xmlNodePtr* out);
// The same for an element placed under `scope` right after (null: not
// placed): a binding of its prefix to `uri` in scope there is used instead
// of a declaration of its own.
HRESULT CreateElement(xmlDocPtr doc, std::string_view qname, std::string_view uri, const xmlNode* scope,
                      xmlNodePtr* out);

// Attribute `qname` in `uri`; "xmlns" and "xmlns:p" make declaration
// attributes. *out gets the new object (one reference).
HRESULT CreateAttribute(xmlDocPtr doc, std::string_view qname, std::string_view uri, IXMLDOMNode** out);

// True for the names of namespace declaration attributes, "xmlns" and
// "xmlns:p".
bool IsDeclarationName(std::string_view qname) noexcept;
// The checks CreateAttribute makes of any other attribute's name and URI.
HRESULT CheckAttributeName(std::string_view qname, std::string_view uri);
// A detached attribute as CreateAttribute makes one, for a name that passed
// CheckAttributeName, without its namespace (the local name when it has
// one, else the whole name). Throws std::bad_alloc.
xmlAttrPtr NewUnboundAttribute(xmlDocPtr doc, std::string_view qname, std::string_view uri);

// Any node of the DOM types 1, 2, 3, 4, 5, 7, 8 and 11.
HRESULT CreateNodeOfType(xmlDocPtr doc, int type, std::string_view name, std::string_view uri,
                         IXMLDOMNode** out);

// S_OK, or E_INVALIDARG saying what is wrong, for the content of an XML
// declaration (the data of a processing instruction with the target "xml"):
// a save would write it as the declaration, which must read again.
HRESULT CheckDeclarationData(std::string_view data);

// A PI; fails on an invalid target.
HRESULT CreateProcessingInstruction(xmlDocPtr doc, std::string_view target, std::string_view data,
                                    xmlNodePtr* out);

HRESULT ValidateQualifiedName(std::string_view qname);

}  // namespace xmldom::objects
