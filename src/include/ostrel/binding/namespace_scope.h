// SPDX-License-Identifier: MIT
// The namespace declarations in scope at an element, for values of type
// xs:QName.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ostrel/binding/export.h"
#include "ostrel/xmldom.h"

namespace ostrel::binding {

class OSTREL_BINDING_API CNamespaceScope {
 public:
  // The scope at `element` (an element node).
  explicit CNamespaceScope(xmldom::IXMLDOMNodePtr element) : m_spElement(std::move(element)) {}

  // The URI bound to `prefix` ("" for the default namespace, which is "" when
  // none is declared); none for a prefix bound nowhere.
  std::optional<std::string> UriOf(std::string_view prefix) const;
  // A prefix bound to `namespaceURI` in scope; when there is none, a new
  // prefix declared on the element itself (`preferred` when it is free,
  // else "ns1", "ns2", ...). None when the value cannot be written here (no
  // namespace under a default namespace).
  std::optional<std::string> PrefixFor(std::string_view namespaceURI, std::string_view preferred = {}) const;
  // A new prefix for `namespaceURI` declared on the element, as above.
  std::optional<std::string> DeclarePrefix(std::string_view namespaceURI,
                                           std::string_view preferred = {}) const;

 private:
  xmldom::IXMLDOMNodePtr m_spElement;
};

}  // namespace ostrel::binding
