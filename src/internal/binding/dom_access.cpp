// SPDX-License-Identifier: MIT
#include "internal/binding/dom_access.h"

#include "internal/binding/com_check.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/namespace_scope.h"
#include "ostrel/binding/xs.h"
#include "ostrel/com/code_page.h"
#include "ostrel/xml.h"

namespace ostrel::binding::dom {
namespace {

// The getter is a pointer to member, so one helper serves each string property and reports a
// failure against the node it was called on.
template <typename Getter>
com::BString Get(const xmldom::IXMLDOMNodePtr& node, Getter getter) {
  com::BString value;
  RaiseIfFailed((node.get()->*getter)(&value), node);
  return value;
}

// A prefix bound to the namespace in scope that attributes can use (not the
// default namespace), or the one declared for it here.
std::string AttributePrefix(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                            std::string_view preferred) {
  const CNamespaceScope scope(element);
  // The preferred prefix wins if it is already bound to this namespace, even when another prefix
  // is bound to it too: with both "i" and "xsi" in scope for it, a preference of "xsi" gives
  // "xsi".
  if (!preferred.empty() && scope.UriOf(preferred) == std::string(namespaceURI))
    return std::string(preferred);
  // The result is dereferenced unchecked, so a prefix must always be obtainable; SetAttribute
  // calls this only for a namespace that is not empty.
  return *scope.PrefixFor(namespaceURI, preferred);
}

}  // namespace

xmldom::IXMLDOMElementPtr AsElement(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMElementPtr element(node);
  if (!element) RaiseNoInterface();
  return element;
}

// The conversion is a plain function with no object to ask, so this uses the overload that takes
// the description left on the thread. Wide does the same.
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
  RaiseIfFailed(node->get_nodeType(&type), node);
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
  RaiseIfFailed(node->get_firstChild(child.Receive()), node);
  return child;
}

xmldom::IXMLDOMNodePtr NextSibling(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr next;
  RaiseIfFailed(node->get_nextSibling(next.Receive()), node);
  return next;
}

std::string PrefixOf(const xmldom::IXMLDOMNodePtr& node) {
  const std::string qualified = NameOf(node);
  const std::size_t colon = qualified.find(':');
  // "p:name" gives "p", and "name", without a colon, gives an empty string.
  return colon == std::string::npos ? std::string() : qualified.substr(0, colon);
}

// Absent and empty differ: a missing attribute gives no value, while one written as "" gives an
// empty string. NilAttribute, TypeAttribute and DeclaresDefault depend on that difference.
std::optional<std::string> AttributeValue(const xmldom::IXMLDOMNodePtr& element,
                                          std::string_view namespaceURI, std::string_view localName) {
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(element->get_attributes(attributes.Receive()), element);
  if (!attributes) return std::nullopt;
  xmldom::IXMLDOMNodePtr attribute;
  // The map takes the local name before the namespace, the reverse of this function's own
  // parameters.
  RaiseIfFailed(attributes->getQualifiedItem(Wide(localName), Wide(namespaceURI), attribute.Receive()),
                attributes);
  if (!attribute) return std::nullopt;
  return Narrow(Get(attribute, &xmldom::IXMLDOMNode::get_text));
}

void SetAttribute(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                  std::string_view localName, std::string_view value, std::string_view preferred) {
  std::string name(localName);
  // A default namespace does not apply to attributes, so a name in a namespace needs a prefix, and
  // a name in none is written bare.
  if (!namespaceURI.empty()) name = AttributePrefix(element, namespaceURI, preferred) + ":" + name;
  const xmldom::IXMLDOMElementPtr asElement = AsElement(element);
  RaiseIfFailed(asElement->setAttribute(Wide(name), Wide(value)), asElement);
}

std::optional<bool> NilAttribute(const xmldom::IXMLDOMNodePtr& element) {
  const std::optional<std::string> nil = AttributeValue(element, kXsiNamespace, "nil");
  if (!nil) return std::nullopt;
  // An attribute that is present but is no boolean, such as "maybe", reads as false; only a
  // missing one gives no value.
  return lexical::Boolean(*nil).value_or(false);
}

// A nil element must have no content, so its children go before the attribute is set. Each pass
// asks for the first child again, because the previous one has just been removed. Passing false
// writes "false" instead of dropping the attribute, and leaves the children alone.
void SetNil(const xmldom::IXMLDOMNodePtr& element, bool nil) {
  if (nil) {
    while (const xmldom::IXMLDOMNodePtr child = FirstChild(element)) Remove(element, child);
  }
  SetAttribute(element, kXsiNamespace, "nil", nil ? "true" : "false", "xsi");
}

std::optional<CQName> TypeAttribute(const xmldom::IXMLDOMNodePtr& element) {
  const std::optional<std::string> named = AttributeValue(element, kXsiNamespace, "type");
  if (!named) return std::nullopt;
  // White space around the name is collapsed before it is read, and its prefix is resolved in the
  // scope of this element. A name that cannot be resolved throws, so it is not mistaken for a
  // missing xsi:type.
  std::optional<CQName> type = lexical::QName(lexical::Collapsed(*named), CNamespaceScope(element));
  if (!type) {
    throw CXmlException(0, ElementLabel(NameOf(element)) + ": xsi:type '" + *named +
                               "' is no qualified name whose prefix is declared");
  }
  return type;
}

void SetTypeAttribute(const xmldom::IXMLDOMNodePtr& element, const CQName& type, std::string_view preferred) {
  // The prefix is replaced in a copy, so the caller's type keeps its own.
  CQName named = type;
  named.prefix = preferred;
  const std::optional<std::string> text = lexical::FormatQName(named, CNamespaceScope(element));
  if (!text) {
    throw CXmlException(0, ElementLabel(NameOf(element)) + ": xsi:type cannot name {" + type.namespaceURI +
                               "}" + type.localName + " here: the element is in the default namespace");
  }
  // This comes after the check, so a type that cannot be named leaves any earlier xsi:type value
  // in place.
  SetAttribute(element, kXsiNamespace, "type", *text, "xsi");
}

bool DeclaresDefault(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI) {
  for (xmldom::IXMLDOMNodePtr node = element; node && IsElement(node);) {
    // The nearest declaration decides, even when it does not match: under xmlns="urn:a" inside a
    // root with xmlns="urn:b", asking for urn:b gives false. With no declaration up to the root
    // the answer is false, even for an empty namespace.
    if (const std::optional<std::string> declared = AttributeValue(node, kXmlnsNamespace, "xmlns"))
      return *declared == namespaceURI;
    xmldom::IXMLDOMNodePtr parent;
    RaiseIfFailed(node->get_parentNode(parent.Receive()), node);
    node = std::move(parent);
  }
  return false;
}

void DeclareOnTop(const xmldom::IXMLDOMNodePtr& element, std::string_view prefix,
                  std::string_view namespaceURI) {
  xmldom::IXMLDOMNodePtr top = element;
  for (;;) {
    xmldom::IXMLDOMNodePtr parent;
    RaiseIfFailed(top->get_parentNode(parent.Receive()), top);
    // The climb ends below the document node, or at the top of a detached tree, which has no
    // parent.
    if (!parent || !IsElement(parent)) break;
    top = std::move(parent);
  }
  const xmldom::IXMLDOMElementPtr declaring = AsElement(top);
  RaiseIfFailed(declaring->setAttribute(Wide("xmlns:" + std::string(prefix)), Wide(namespaceURI)), declaring);
}

void InsertBefore(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& node,
                  const xmldom::IXMLDOMNodePtr& reference) {
  // The call takes its reference node as a variant, so the pointer is wrapped; by the DOM's rule a
  // null reference means the end of the child list.
  const com::Variant before(static_cast<com::IUnknown*>(reference.get()));
  xmldom::IXMLDOMNodePtr inserted;
  RaiseIfFailed(parent->insertBefore(node.get(), before, inserted.Receive()), parent);
}

void Remove(const xmldom::IXMLDOMNodePtr& parent, const xmldom::IXMLDOMNodePtr& child) {
  // The call hands back the detached node; this reference to it is dropped on return, so a caller
  // that still needs the node must hold its own.
  xmldom::IXMLDOMNodePtr removed;
  RaiseIfFailed(parent->removeChild(child.get(), removed.Receive()), parent);
}

}  // namespace ostrel::binding::dom
