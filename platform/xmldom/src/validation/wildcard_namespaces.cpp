// SPDX-License-Identifier: MIT
#include "validation/wildcard_namespaces.h"

#include <libxml/xmlstring.h>

#include "shared/subtree_walk.h"

namespace xmldom::validation {

const xmlNode* FirstElementOfWildcardNamespace(const xmlDoc& doc) noexcept {
  const xmlNode* root = xmlDocGetRootElement(&doc);
  for (const xmlNode* node = root; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kElementContainers>(node, root)) {
    if (node->type == XML_ELEMENT_NODE && node->ns != nullptr && xmlStrchr(node->ns->href, '*') != nullptr)
      return node;
  }
  return nullptr;
}

}  // namespace xmldom::validation
