// SPDX-License-Identifier: MIT
// Small DOM reads and writes of the binding layer, failures raised as
// com::_com_error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "internal/binding/com_check.h"
#include "ostrel/binding/qname.h"
#include "ostrel/xmldom.h"
#include "ostrel/xmldom/namespace_uris.h"

namespace ostrel::binding::dom {

using xmldom::kXmlNamespace;
using xmldom::kXmlnsNamespace;
using xmldom::kXsiNamespace;

std::string Narrow(const com::BString& wide);
// `node` as an element; E_NOINTERFACE when it is none.
xmldom::IXMLDOMElementPtr AsElement(const xmldom::IXMLDOMNodePtr& node);
com::BString Wide(std::string_view narrow);

xmldom::DOMNodeType TypeOf(const xmldom::IXMLDOMNodePtr& node);
bool IsElement(const xmldom::IXMLDOMNodePtr& node);
bool IsText(const xmldom::IXMLDOMNodePtr& node);  // text or CDATA
std::string NamespaceOf(const xmldom::IXMLDOMNodePtr& node);
std::string LocalNameOf(const xmldom::IXMLDOMNodePtr& node);
std::string NameOf(const xmldom::IXMLDOMNodePtr& node);  // as written, with its prefix
std::string ValueOf(const xmldom::IXMLDOMNodePtr& node);
xmldom::IXMLDOMNodePtr FirstChild(const xmldom::IXMLDOMNodePtr& node);
xmldom::IXMLDOMNodePtr NextSibling(const xmldom::IXMLDOMNodePtr& node);

// The prefix of the node's name ("" for none).
std::string PrefixOf(const xmldom::IXMLDOMNodePtr& node);

// `visit` sees each attribute of the element (namespace declarations too),
// in the order of its attribute map, until it returns true; true then.
template <class Visit>
bool VisitAttributes(const xmldom::IXMLDOMNodePtr& element, Visit visit);

// The value of the attribute {namespaceURI}localName; none when absent.
std::optional<std::string> AttributeValue(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                                          std::string_view localName);
// Sets {namespaceURI}localName, declaring a prefix for the namespace on the
// element when none is in scope (`preferred` when it is free).
void SetAttribute(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                  std::string_view localName, std::string_view value, std::string_view preferred);
// xsi:nil and xsi:type of an element (see instance_attributes.h); `preferred`
// the prefix to declare for the type's namespace where none is bound.
std::optional<bool> NilAttribute(const xmldom::IXMLDOMNodePtr& element);
void SetNil(const xmldom::IXMLDOMNodePtr& element, bool nil);
std::optional<CQName> TypeAttribute(const xmldom::IXMLDOMNodePtr& element);
void SetTypeAttribute(const xmldom::IXMLDOMNodePtr& element, const CQName& type, std::string_view preferred);

// Whether an explicit default declaration in scope at `element` (the
// nearest) binds `namespaceURI`.
bool DeclaresDefault(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI);
// Declares `prefix` as `namespaceURI` on the topmost element of the tree
// `element` is in.
void DeclareOnTop(const xmldom::IXMLDOMNodePtr& element, std::string_view prefix,
                  std::string_view namespaceURI);

void InsertBefore(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& node,
                  const xmldom::IXMLDOMNodePtr& reference);
void Remove(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& child);

template <class Visit>
bool VisitAttributes(const xmldom::IXMLDOMNodePtr& element, Visit visit) {
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(element->get_attributes(attributes.Receive()), element);
  std::int32_t length = 0;
  RaiseIfFailed(attributes->get_length(&length), attributes);
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr attribute;
    RaiseIfFailed(attributes->get_item(index, attribute.Receive()), attributes);
    if (visit(attribute)) return true;
  }
  return false;
}

}  // namespace ostrel::binding::dom
