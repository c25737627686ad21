// SPDX-License-Identifier: MIT
#include "ostrel/binding/namespace_scope.h"

#include <algorithm>
#include <cstdint>

#include "internal/binding/com_check.h"
#include "internal/binding/dom_access.h"
#include "ostrel/binding/type_info.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding {
namespace {

constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
using dom::AsElement;
using dom::kXmlnsNamespace;
using dom::Narrow;
using dom::Wide;

xmldom::IXMLDOMNodePtr ParentOf(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IXMLDOMNodePtr parent;
  RaiseIfFailed(node->get_parentNode(parent.Receive()), node);
  return parent;
}

// The bindings one element makes or relies on, prefix ("" for the default)
// and URI: its explicit declarations in the order of its attribute map,
// then its own name and those of its attributes.
template <class Visit>
bool VisitBindings(const xmldom::IXMLDOMNodePtr& element, Visit visit) {
  const bool declared = dom::VisitAttributes(element, [&](const xmldom::IXMLDOMNodePtr& attribute) {
    if (dom::NamespaceOf(attribute) != kXmlnsNamespace) return false;
    const std::string qualified = dom::NameOf(attribute);
    return visit(qualified == "xmlns" ? std::string() : qualified.substr(6), dom::ValueOf(attribute));
  });
  if (declared || visit(dom::PrefixOf(element), dom::NamespaceOf(element))) return true;
  return dom::VisitAttributes(element, [&](const xmldom::IXMLDOMNodePtr& attribute) {
    const std::string uri = dom::NamespaceOf(attribute);
    const std::string prefix = dom::PrefixOf(attribute);
    return uri != kXmlnsNamespace && !prefix.empty() && prefix != "xml" && visit(prefix, uri);
  });
}

// Walks from `element` to the top of its tree; `visit` sees each binding
// until it returns true, the nearer ones first.
template <class Visit>
bool VisitScope(xmldom::IXMLDOMNodePtr node, Visit visit) {
  for (; node && dom::IsElement(node); node = ParentOf(node)) {
    if (VisitBindings(node, visit)) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string> CNamespaceScope::UriOf(std::string_view prefix) const {
  if (prefix == "xml") return std::string(kXmlNamespace);
  std::optional<std::string> found;
  VisitScope(m_spElement, [&](const std::string& bound, const std::string& uri) {
    if (bound != prefix) return false;
    found = uri;
    return true;
  });
  if (!found && prefix.empty()) return std::string();
  if (found && found->empty() && !prefix.empty()) return std::nullopt;  // an undeclared prefix
  return found;
}

std::optional<std::string> CNamespaceScope::BoundPrefix(std::string_view namespaceURI) const {
  if (namespaceURI == kXmlNamespace) return std::string("xml");
  if (namespaceURI.empty()) return std::nullopt;
  std::optional<std::string> found;
  VisitScope(m_spElement, [&](const std::string& prefix, const std::string& uri) {
    // A nearer binding of the same prefix hides this one.
    if (prefix.empty() || uri != namespaceURI || UriOf(prefix) != uri) return false;
    found = prefix;
    return true;
  });
  return found;
}

std::vector<std::pair<std::string, std::string>> CNamespaceScope::InheritedBindings(
    bool withNoDefault) const {
  std::vector<std::pair<std::string, std::string>> bindings;
  std::vector<std::string> seen;  // a nearer binding hides one of the same prefix
  const auto keep = [&](const std::string& prefix, const std::string& uri) {
    if (std::find(seen.begin(), seen.end(), prefix) != seen.end()) return false;
    seen.push_back(prefix);
    if (prefix.empty() ? withNoDefault || !uri.empty() : !uri.empty()) bindings.emplace_back(prefix, uri);
    return false;
  };
  // An element without namespace (a scratch node's, most often) binds the
  // default namespace to none; the names of others are read.
  com::BString uri;
  RaiseIfFailed(m_spElement->get_namespaceURI(&uri), m_spElement);
  const xmldom::IXMLDOMNodePtr parent = ParentOf(m_spElement);
  const bool above = parent && dom::IsElement(parent);
  if (!uri.view().empty()) {
    keep(dom::PrefixOf(m_spElement), Narrow(uri));
  } else if (withNoDefault || above) {
    keep({}, {});
  }
  if (above) VisitScope(parent, keep);
  return bindings;
}

std::string CNamespaceScope::FreePrefix(std::string_view preferred) const {
  const bool usable =
      !preferred.empty() && !preferred.starts_with("xml") && preferred.find(':') == std::string_view::npos;
  if (usable && !UriOf(preferred)) return std::string(preferred);
  for (int number = 1;; ++number) {
    std::string prefix = "ns" + std::to_string(number);
    if (!UriOf(prefix)) return prefix;
  }
}

std::optional<std::string> CNamespaceScope::PrefixFor(std::string_view namespaceURI,
                                                      std::string_view preferred) const {
  if (!namespaceURI.empty()) {
    if (std::optional<std::string> bound = BoundPrefix(namespaceURI)) return bound;
    return DeclarePrefix(namespaceURI, preferred);
  }
  if (UriOf("")->empty()) return std::string();
  // An element in the default namespace cannot undeclare it.
  if (!dom::NamespaceOf(m_spElement).empty() && dom::PrefixOf(m_spElement).empty()) return std::nullopt;
  const xmldom::IXMLDOMElementPtr element = AsElement(m_spElement);
  RaiseIfFailed(element->setAttribute(Wide("xmlns"), Wide("")), element);
  return std::string();
}

std::optional<std::string> CNamespaceScope::DeclarePrefix(std::string_view namespaceURI,
                                                          std::string_view preferred) const {
  if (namespaceURI == kXmlNamespace) return std::string("xml");
  if (namespaceURI.empty()) return std::nullopt;
  std::string prefix = FreePrefix(preferred);
  if (prefix != preferred && m_pSet != nullptr) prefix = FreePrefix(m_pSet->PrefixOf(namespaceURI));
  const xmldom::IXMLDOMElementPtr element = AsElement(m_spElement);
  RaiseIfFailed(element->setAttribute(Wide("xmlns:" + prefix), Wide(namespaceURI)), element);
  return prefix;
}

}  // namespace ostrel::binding
