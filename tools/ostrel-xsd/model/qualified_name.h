// SPDX-License-Identifier: MIT
// QualifiedName: a component's namespace URI and local name.
#pragma once

#include <compare>
#include <string>

#include "ostrel/xmldom/namespace_uris.h"

namespace ostrel::xsd {

struct QualifiedName {
  std::string namespaceURI;
  std::string localName;

  friend auto operator<=>(const QualifiedName&, const QualifiedName&) = default;
  friend bool operator==(const QualifiedName&, const QualifiedName&) = default;
};

inline constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kXmlNamespace = xmldom::kXmlNamespace.data();

}  // namespace ostrel::xsd
