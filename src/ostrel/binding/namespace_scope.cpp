// SPDX-License-Identifier: MIT
#include "ostrel/binding/namespace_scope.h"

#include <cstdint>

#include "com_check.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding {
namespace {

// Finds the URI for a prefix and a prefix for a URI as seen from one element, and declares a new
// prefix there when none fits. Lookups walk the DOM from m_spElement up through its ancestors with
// VisitScope, and the first match is the nearest one. Nothing is cached, so a declaration added by
// DeclarePrefix is seen by the next lookup. An empty prefix means the default namespace and an
// empty URI means no namespace.
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";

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

xmldom::IXMLDOMNodePtr ParentOf(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr parent;
  RaiseIfFailed(node->get_parentNode(parent.Receive()));
  return parent;
}

bool IsElement(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::DOMNodeType type{};
  RaiseIfFailed(node->get_nodeType(&type));
  return type == xmldom::NODE_ELEMENT;
}

// The declarations of one element: prefix ("" for the default) and URI, in
// the order of its attribute map.
template <class Visit>
bool VisitDeclarations(const xmldom::IXMLDOMNodePtr& element, Visit visit) {
  xmldom::IXMLDOMNamedNodeMapPtr attributes;
  RaiseIfFailed(element->get_attributes(attributes.Receive()));
  std::int32_t length = 0;
  RaiseIfFailed(attributes->get_length(&length));
  for (std::int32_t index = 0; index < length; ++index) {
    xmldom::IXMLDOMNodePtr attribute;
    RaiseIfFailed(attributes->get_item(index, attribute.Receive()));
    com::BString uri;
    RaiseIfFailed(attribute->get_namespaceURI(&uri));
    // Only attributes in the xmlns namespace are declarations; the others are passed over.
    if (Narrow(uri) != kXmlnsNamespace) continue;
    com::BString name;
    com::BString value;
    RaiseIfFailed(attribute->get_nodeName(&name));
    RaiseIfFailed(attribute->get_text(&value));
    const std::string qualified = Narrow(name);
    // "xmlns:" has 6 characters, so "xmlns:a" gives "a".
    const std::string prefix = qualified == "xmlns" ? std::string() : qualified.substr(6);
    if (visit(prefix, Narrow(value))) return true;
  }
  return false;
}

// Walks from `element` to the root; `visit` sees each declaration until it
// returns true. Declarations closer to the element come first.
template <class Visit>
bool VisitScope(xmldom::IXMLDOMNodePtr node, Visit visit) {
  // Ends at the first node that is not an element, such as the document node above the root.
  for (; node && IsElement(node); node = ParentOf(node)) {
    if (VisitDeclarations(node, visit)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> CNamespaceScope::UriOf(std::string_view prefix) const {
  // The prefix xml is bound by the standard and needs no declaration.
  if (prefix == "xml") return std::string(kXmlNamespace);
  std::optional<std::string> found;
  VisitScope(m_spElement, [&](const std::string& declared, const std::string& uri) {
    if (declared != prefix) return false;
    // An empty URI is taken as well and ends the walk: xmlns="" hides a default namespace declared
    // further out.
    found = uri;
    return true;
  });
  // With no default declaration in scope, names without a prefix are in no namespace, which is an
  // answer and not a failure.
  if (!found && prefix.empty()) return std::string();
  if (found && found->empty() && !prefix.empty()) return std::nullopt;  // an undeclared prefix
  return found;
}

std::optional<std::string> CNamespaceScope::PrefixFor(std::string_view namespaceURI,
                                                      std::string_view preferred) const {
  if (namespaceURI == kXmlNamespace) return std::string("xml");
  // No namespace can only be written without a prefix, and only while no default namespace is in
  // force. If one is, the result is none and nothing is declared.
  if (namespaceURI.empty()) {
    const std::optional<std::string> defaultUri = UriOf("");
    return defaultUri && defaultUri->empty() ? std::optional<std::string>("") : std::nullopt;
  }
  std::optional<std::string> found;
  // If an ancestor binds a to U and this element binds a to V, a search for U passes over the
  // ancestor's a, as UriOf("a") gives V. The result may be the empty prefix.
  VisitScope(m_spElement, [&](const std::string& prefix, const std::string& uri) {
    // A nearer declaration of the same prefix hides this one.
    if (uri != namespaceURI || UriOf(prefix) != uri) return false;
    found = prefix;
    return true;
  });
  if (found) return found;
  // The preferred prefix matters only here; one already bound to the URI wins over it.
  return DeclarePrefix(namespaceURI, preferred);
}

std::optional<std::string> CNamespaceScope::DeclarePrefix(std::string_view namespaceURI,
                                                          std::string_view preferred) const {
  if (namespaceURI == kXmlNamespace) return std::string("xml");
  // A prefix cannot be bound to no namespace.
  if (namespaceURI.empty()) return std::nullopt;
  xmldom::IXMLDOMElementPtr element(m_spElement);
  if (!element) RaiseIfFailed(com::E_NOINTERFACE);
  // Names that start with "xml" are reserved, and a prefix already in scope would be hidden by a
  // new binding.
  const bool preferredFree = !preferred.empty() && !preferred.starts_with("xml") && !UriOf(preferred);
  // A free preferred prefix is taken on the first pass. Otherwise ns1, ns2 and so on are tried
  // until one is unbound, which must happen because the scope holds finitely many declarations.
  for (int number = 1;; ++number) {
    const std::string prefix =
        preferredFree && number == 1 ? std::string(preferred) : "ns" + std::to_string(number);
    if (UriOf(prefix)) continue;
    RaiseIfFailed(element->setAttribute(Wide("xmlns:" + prefix), Wide(namespaceURI)));
    return prefix;
  }
}

}  // namespace ostrel::binding
