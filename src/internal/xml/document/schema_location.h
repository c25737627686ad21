// SPDX-License-Identifier: MIT
// The schema-location attribute that root finalization writes on a root
// element, from the document's namespace URI and schema location.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ostrel/xmldom.h"
#include "ostrel/xmldom/namespace_uris.h"

namespace ostrel::document {

struct SchemaLocationAttribute {
  std::u16string_view qualifiedName;  // "xsi:schemaLocation" or "xsi:noNamespaceSchemaLocation"
  std::u16string_view localName;
  std::string value;
};

// "xsi:schemaLocation" = "<namespace> <location>" for a namespace,
// "xsi:noNamespaceSchemaLocation" = "<location>" without one; none when the
// location is empty.
std::optional<SchemaLocationAttribute> SchemaLocationFor(const std::string& namespaceURI,
                                                         const std::string& schemaLocation);

// True when `element` already has the attribute, by its qualified name or by
// its namespace and local name (under whatever prefix). An empty element
// raises E_POINTER.
bool HasSchemaLocation(const xmldom::IXMLDOMElementPtr& element, const SchemaLocationAttribute& attribute);

// Sets the attribute on `element`, always in the XML Schema instance
// namespace: through setAttribute when the prefix "xsi" is bound in scope,
// otherwise as a namespaced attribute node, which the DOM service declares
// implicitly on output.
void WriteSchemaLocation(const xmldom::IXMLDOMElementPtr& element, const SchemaLocationAttribute& attribute);

}  // namespace ostrel::document
