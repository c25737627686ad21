// SPDX-License-Identifier: MIT
// libxml2 2.9 checks an element against a content model by comparing
// "name|namespace" strings in which '*' is a wildcard, also where the
// document wrote it: an element of namespace "urn:a*" passes where one of
// "urn:ab" is expected, one of namespace "*" wherever its local name is. So
// a SAML document whose signature element is in "...xmldsig*" validated as
// though it had one. Such a document cannot be validated soundly: it is
// refused as invalid, naming the element.
#pragma once

#include <libxml/tree.h>

#include <string>

namespace xmldom::validation {

// The first element (in document order) whose namespace URI holds '*'; null
// when there is none.
const xmlNode* FirstElementOfWildcardNamespace(const xmlDoc& doc) noexcept;

// Whether a namespace URI holds '*'.
bool IsWildcardNamespace(const xmlChar* uri) noexcept;

// Why such an element (of a namespace) is refused: "Element '{uri}name':
// ...", as libxml2 words its validity errors.
std::string WildcardNamespaceReason(const xmlNode& element);

}  // namespace xmldom::validation
