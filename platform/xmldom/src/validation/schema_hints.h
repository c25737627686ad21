// SPDX-License-Identifier: MIT
// The schema locations an instance names on its document element.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <vector>

namespace xmldom::validation {

struct SchemaHint {
  std::optional<std::string> namespaceURI;  // nothing: xsi:noNamespaceSchemaLocation
  std::string location;
};

// Pairs of xsi:schemaLocation (namespace, location), in order, then
// xsi:noNamespaceSchemaLocation. A namespace named twice keeps its first
// location, since one schema set holds one schema per namespace.
std::vector<SchemaHint> ReadSchemaHints(const xmlNode* root);

}  // namespace xmldom::validation
