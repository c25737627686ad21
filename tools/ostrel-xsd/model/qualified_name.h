// SPDX-License-Identifier: MIT
// QualifiedName: a component's namespace URI and local name.
#pragma once

#include <compare>
#include <string>

namespace ostrel::xsd {

struct QualifiedName {
  std::string namespaceURI;
  std::string localName;

  friend auto operator<=>(const QualifiedName&, const QualifiedName&) = default;
  friend bool operator==(const QualifiedName&, const QualifiedName&) = default;
};

inline constexpr const char* kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";
inline constexpr const char* kXmlNamespace = "http://www.w3.org/XML/1998/namespace";

}  // namespace ostrel::xsd
