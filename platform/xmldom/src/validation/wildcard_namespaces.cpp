// SPDX-License-Identifier: MIT
#include "validation/wildcard_namespaces.h"

#include <libxml/xmlstring.h>

#include "shared/subtree_walk.h"

namespace xmldom::validation {

// Finds the first element whose namespace URI holds '*' and words the reason for refusing it.
// ValidateAgainstSchema searches before it creates a validation context, and hands the element
// found to WildcardNamespaceReason, which reads its ns without a check.
const xmlNode* FirstElementOfWildcardNamespace(const xmlDoc& doc) noexcept {
  const xmlNode* root = xmlDocGetRootElement(&doc);
  // Elements share their namespaces' declarations: each is looked into once
  // for a run of elements that use it.
  const xmlNs* checked = nullptr;
  for (const xmlNode* node = root; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kElementContainers>(node, root)) {
    if (node->type != XML_ELEMENT_NODE || node->ns == nullptr || node->ns == checked) continue;
    if (IsWildcardNamespace(node->ns->href)) return node;
    // Only the last declaration that passed is remembered: for elements using A, A, B, A the URI
    // is searched three times.
    checked = node->ns;
  }
  return nullptr;
}

bool IsWildcardNamespace(const xmlChar* uri) noexcept {
  return uri != nullptr && xmlStrchr(uri, '*') != nullptr;
}

std::string WildcardNamespaceReason(const xmlNode& element) {
  return "Element '{" + std::string(reinterpret_cast<const char*>(element.ns->href)) + "}" +
         reinterpret_cast<const char*>(element.name) +
         "': a namespace URI holding '*' cannot be validated (libxml2's validator reads '*' in it as a "
         "wildcard)";
}

}  // namespace xmldom::validation
