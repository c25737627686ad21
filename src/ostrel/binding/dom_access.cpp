// SPDX-License-Identifier: MIT
#include "dom_access.h"

#include "com_check.h"
#include "ostrel/binding/namespace_scope.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding::dom {
namespace {

// Wraps single DOM calls so that callers work with narrow strings and smart pointers, while each
// failed HRESULT leaves as an exception through RaiseIfFailed. Get runs a string getter passed as
// a member pointer, and the name and value readers convert its result with Narrow. Writers go the
// other way through Wide. SetAttribute and QNamePrefix first look up a namespace prefix in a
// CNamespaceScope built on the element.
template <typename Getter>
com::BString Get(const xmldom::IXMLDOMNodePtr& node, Getter getter) {
  com::BString value;
  RaiseIfFailed((node.get()->*getter)(&value));
  return value;
}

xmldom::IXMLDOMElementPtr AsElement(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMElementPtr element(node);
  // The conversion yields a null pointer for a node that is not an element, and this raises it as
  // E_NOINTERFACE.
  if (!element) RaiseIfFailed(com::E_NOINTERFACE);
  return element;
}

// A prefix bound to the namespace in scope that attributes can use (not the
// default namespace), or the one declared for it here.
std::string AttributePrefix(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                            std::string_view preferred) {
  const CNamespaceScope scope(element);
  // The preferred prefix wins only if it is already bound to this very namespace; bound to another
  // URI, it would put the attribute in the wrong one.
  if (!preferred.empty() && scope.UriOf(preferred) == std::string(namespaceURI))
    return std::string(preferred);
  const std::optional<std::string> found = scope.PrefixFor(namespaceURI, preferred);
  // An empty prefix means the default namespace, which does not apply to unprefixed attributes, so
  // it cannot be used here.
  if (found && !found->empty()) return *found;
  return *scope.DeclarePrefix(namespaceURI, preferred);
}

}  // namespace

std::string Narrow(const com::BString& wide) {
  std::string narrow;
  RaiseIfFailed(com::Utf16ToNarrow(wide.view(), narrow));
  return narrow;
}

com::BString Wide(std::string_view narrow) {
  std::u16string wide;
  RaiseIfFailed(com::NarrowToUtf16(narrow, wide));
  return com::BString(std::move(wide));
}

xmldom::DOMNodeType TypeOf(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::DOMNodeType type{};
  RaiseIfFailed(node->get_nodeType(&type));
  return type;
}

bool IsElement(const xmldom::IXMLDOMNodePtr& node) { return TypeOf(node) == xmldom::NODE_ELEMENT; }

bool IsText(const xmldom::IXMLDOMNodePtr& node) {
  const xmldom::DOMNodeType type = TypeOf(node);
  return type == xmldom::NODE_TEXT || type == xmldom::NODE_CDATA_SECTION;
}

std::string NamespaceOf(const xmldom::IXMLDOMNodePtr& node) {
  return Narrow(Get(node, &xmldom::IXMLDOMNode::get_namespaceURI));
}
std::string LocalNameOf(const xmldom::IXMLDOMNodePtr& node) {
  return Narrow(Get(node, &xmldom::IXMLDOMNode::get_baseName));
}
std::string NameOf(const xmldom::IXMLDOMNodePtr& node) {
  return Narrow(Get(node, &xmldom::IXMLDOMNode::get_nodeName));
}
std::string ValueOf(const xmldom::IXMLDOMNodePtr& node) {
  return Narrow(Get(node, &xmldom::IXMLDOMNode::get_nodeValue));
}

xmldom::IXMLDOMNodePtr FirstChild(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr child;
  RaiseIfFailed(node->get_firstChild(child.Receive()));
  return child;
}

xmldom::IXMLDOMNodePtr NextSibling(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr next;
  RaiseIfFailed(node->get_nextSibling(next.Receive()));
  return next;
}

std::optional<std::string> AttributeValue(const xmldom::IXMLDOMNodePtr& element,
                                          std::string_view namespaceURI, std::string_view localName) {
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(element->get_attributes(attributes.Receive()));
  // A node without an attribute map is treated like an element lacking the attribute.
  if (!attributes) return std::nullopt;
  xmldom::IXMLDOMNodePtr attribute;
  RaiseIfFailed(attributes->getQualifiedItem(Wide(localName), Wide(namespaceURI), attribute.Receive()));
  // Absence gives nullopt, so callers can tell it from an attribute that is present with an empty
  // value.
  if (!attribute) return std::nullopt;
  return Narrow(Get(attribute, &xmldom::IXMLDOMNode::get_text));
}

void SetAttribute(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                  std::string_view localName, std::string_view value, std::string_view preferred) {
  std::string name(localName);
  // setAttribute receives just a qualified name and no URI, so the prefix must be bound on the
  // element before the call. Without a namespace the local name is used bare.
  if (!namespaceURI.empty()) name = AttributePrefix(element, namespaceURI, preferred) + ":" + name;
  RaiseIfFailed(AsElement(element)->setAttribute(Wide(name), Wide(value)));
}

std::string QNamePrefix(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                        std::string_view preferred) {
  const CNamespaceScope scope(element);
  if (!preferred.empty() && scope.UriOf(preferred) == std::string(namespaceURI))
    return std::string(preferred);
  std::optional<std::string> prefix = scope.PrefixFor(namespaceURI, preferred);
  // Throws before the dereference below. Unlike in AttributePrefix, an empty prefix is a valid
  // result, since a QName value may rely on the default namespace.
  if (!prefix) RaiseIfFailed(com::E_INVALIDARG);
  return *prefix;
}

void InsertBefore(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& node,
                  const xmldom::IXMLDOMNodePtr& reference) {
  // insertBefore takes the reference child as a variant, so the pointer is passed as its IUnknown
  // base.
  const com::Variant before(static_cast<com::IUnknown*>(reference.get()));
  xmldom::IXMLDOMNodePtr inserted;
  RaiseIfFailed(parent->insertBefore(node.get(), before, inserted.Receive()));
}

void Remove(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& child) {
  // The call hands back the removed node; the smart pointer takes that reference and drops it on
  // return.
  xmldom::IXMLDOMNodePtr removed;
  RaiseIfFailed(parent->removeChild(child.get(), removed.Receive()));
}

}  // namespace ostrel::binding::dom
