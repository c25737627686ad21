// SPDX-License-Identifier: MIT
#include "query/prefix_resolution.h"

#include <libxml/xmlstring.h>

namespace xmldom::query {

// Turns a prefix into a namespace URI by trying the fixed "xml" answer, then the bindings, then
// the declarations found while climbing from the context's scope element.
xmlNodePtr ScopeElement(xmlNodePtr node) noexcept {
  if (node == nullptr) return nullptr;
  if (node->type == XML_ELEMENT_NODE) return node;
  if (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE) return nullptr;
  return node->parent;
}

// The result is a view into the matching binding or declaration, so it must not outlive either.
std::optional<std::string_view> ResolvePrefix(std::string_view prefix,
                                              std::span<const NamespaceBinding> bindings,
                                              xmlNodePtr context) {
  if (prefix == "xml") return std::string_view(reinterpret_cast<const char*>(XML_XML_NAMESPACE));
  for (const NamespaceBinding& binding : bindings) {
    // Bindings with an empty prefix are passed over, so they never supply a default namespace.
    if (!binding.prefix.empty() && binding.prefix == prefix) return std::string_view(binding.uri);
  }
  std::optional<std::string_view> found;
  ForEachInScopeDeclaration(context, [&](const xmlNs& declaration) {
    if (prefix != reinterpret_cast<const char*>(declaration.prefix)) return true;
    found = reinterpret_cast<const char*>(declaration.href);
    return false;
  });
  return found;
}

}  // namespace xmldom::query
