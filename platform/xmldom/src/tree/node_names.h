// SPDX-License-Identifier: MIT
// Names of elements and attributes as the DOM reports them. A node keeps the
// prefix of its namespace; one created with a prefix but no namespace URI
// keeps it literally in its name.
#pragma once

#include <libxml/tree.h>

#include <optional>
#include <string>
#include <string_view>

#include "shared/xml_chars.h"

namespace xmldom::tree {

// Appends prefix:name (or name) to `out`.
void AppendQualifiedName(const xmlNode* node, std::string& out);
std::string QualifiedName(const xmlNode* node);
bool QualifiedNameEquals(const xmlNode* node, std::string_view qname) noexcept;

// The local part: the name after its prefix.
std::string_view LocalName(const xmlNode* node) noexcept;
// The prefix, when there is one.
std::optional<std::string_view> Prefix(const xmlNode* node) noexcept;
// The namespace URI, null when none.
const xmlChar* NamespaceHref(const xmlNode* node) noexcept;

// Splits "p:local" at its first colon.
struct QName {
  std::string_view prefix;  // empty when none
  std::string_view local;
};
QName SplitQName(std::string_view qname) noexcept;

}  // namespace xmldom::tree
