// SPDX-License-Identifier: MIT
// Prefix resolution shared by the XPath engine set-up and the fast path, so
// both resolve a prefix the same way: the call's bindings in order (the first
// binding of a prefix wins), then the declarations in scope at the context
// node (the nearest wins). The prefix "xml" is always the XML namespace, as in
// libxml2's XPath.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <span>
#include <string_view>

#include "query/selection.h"

namespace xmldom::query {

// The element whose declarations are in scope at `node`: the node itself for
// an element, the owner element for an attribute, the parent for other nodes.
xmlNodePtr ScopeElement(xmlNodePtr node) noexcept;

// Calls visit(declaration) for every prefixed declaration in scope at `node`,
// nearest first, until it returns false; a prefix can come up more than once
// (shadowed ones later).
template <class Visit>
void ForEachInScopeDeclaration(xmlNodePtr node, Visit&& visit) {
  for (xmlNodePtr element = ScopeElement(node); element != nullptr && element->type == XML_ELEMENT_NODE;
       element = element->parent) {
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) {
      if (ns->prefix == nullptr || ns->href == nullptr) continue;
      if (!visit(*ns)) return;
    }
  }
}

// The namespace URI `prefix` resolves to, or nothing when it is unbound.
std::optional<std::string_view> ResolvePrefix(std::string_view prefix,
                                              std::span<const NamespaceBinding> bindings, xmlNodePtr context);

}  // namespace xmldom::query
