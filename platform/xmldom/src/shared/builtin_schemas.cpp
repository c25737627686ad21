// SPDX-License-Identifier: MIT
#include "shared/builtin_schemas.h"

#include <algorithm>
#include <array>

namespace xmldom::shared {
namespace {

// The attributes of the XML namespace as XML 1.0 and xml:id define them;
// specialAttrs is the attribute group schemas refer to for all four.
constexpr std::string_view kXmlNamespaceSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="http://www.w3.org/XML/1998/namespace">
  <xs:attribute name="lang">
    <xs:simpleType>
      <xs:union memberTypes="xs:language">
        <xs:simpleType>
          <xs:restriction base="xs:string">
            <xs:enumeration value=""/>
          </xs:restriction>
        </xs:simpleType>
      </xs:union>
    </xs:simpleType>
  </xs:attribute>
  <xs:attribute name="space">
    <xs:simpleType>
      <xs:restriction base="xs:NCName">
        <xs:enumeration value="default"/>
        <xs:enumeration value="preserve"/>
      </xs:restriction>
    </xs:simpleType>
  </xs:attribute>
  <xs:attribute name="base" type="xs:anyURI"/>
  <xs:attribute name="id" type="xs:ID"/>
  <xs:attributeGroup name="specialAttrs">
    <xs:attribute ref="xml:base"/>
    <xs:attribute ref="xml:lang"/>
    <xs:attribute ref="xml:space"/>
    <xs:attribute ref="xml:id"/>
  </xs:attributeGroup>
</xs:schema>
)";

// The W3C's locations of that schema, current and dated, by either scheme.
constexpr std::array<std::string_view, 5> kXmlNamespacePaths = {
    "www.w3.org/2001/xml.xsd",    "www.w3.org/2001/03/xml.xsd", "www.w3.org/2005/08/xml.xsd",
    "www.w3.org/2007/08/xml.xsd", "www.w3.org/2009/01/xml.xsd",
};

bool NamesXmlNamespaceSchema(std::string_view location) noexcept {
  if (location.starts_with("http://")) {
    location.remove_prefix(7);
  } else if (location.starts_with("https://")) {
    location.remove_prefix(8);
  } else {
    return false;
  }
  return std::find(kXmlNamespacePaths.begin(), kXmlNamespacePaths.end(), location) !=
         kXmlNamespacePaths.end();
}

}  // namespace

std::optional<std::string_view> BuiltinSchema(std::string_view location) noexcept {
  if (NamesXmlNamespaceSchema(location)) return kXmlNamespaceSchema;
  return std::nullopt;
}

}  // namespace xmldom::shared
