// SPDX-License-Identifier: MIT
// Child-axis name tests as XPath 1.0 (and libxml2) apply them: no prefix
// means no namespace, and a prefixed test needs a namespace whose URI is the
// resolved one.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace xmldom::query {

// A name test with its prefix already resolved.
struct NameTest {
  std::optional<std::string_view> uri;  // nothing: the node has no namespace
  std::string_view localName;
};

bool ElementMatches(const xmlNode* node, const NameTest& test) noexcept;
bool AttributeMatches(const xmlAttr* attribute, const NameTest& test) noexcept;

// The first node of XPath's child axis from `context`; only elements,
// documents and fragments have children that a name test can select.
xmlNodePtr FirstChild(const xmlNode* context) noexcept;

// The first matching element from `from` on, following `next` (or `prev`);
// null when there is none. Each node looked at is added to `examined`.
xmlNodePtr NextMatch(xmlNodePtr from, const NameTest& test, std::uint64_t& examined) noexcept;
xmlNodePtr PreviousMatch(xmlNodePtr from, const NameTest& test, std::uint64_t& examined) noexcept;

}  // namespace xmldom::query
