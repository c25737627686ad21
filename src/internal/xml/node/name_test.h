// SPDX-License-Identifier: MIT
// The test "this DOM node has namespace URI U and local name L", with both
// strings converted to UTF-16 once, so that a walk over many siblings costs
// no conversions per sibling.
#pragma once

#include <string_view>

#include "internal/xml/dom/wide_cache.h"
#include "ostrel/xmldom.h"

namespace ostrel::names {

// The part of a name after its first ":", or the whole name.
std::string_view LocalPart(std::string_view name) noexcept;

class NameTest {
 public:
  // Views of UTF-16 strings that outlive the test.
  NameTest(std::u16string_view namespaceURI, std::u16string_view localName) noexcept
      : m_namespaceURI(namespaceURI), m_localName(localName) {}

  // Raises E_POINTER for an empty node. An absent namespace URI is "no
  // namespace" and equals only the empty URI; an absent base name equals no
  // name at all. The node's type plays no part.
  bool Matches(const xmldom::IXMLDOMNodePtr& node) const;

 private:
  std::u16string_view m_namespaceURI;
  std::u16string_view m_localName;
};

// NameTests for one call site, whose strings it converts once and keeps for
// its later calls (see dom::WideCache): generated code tests the same few
// names again and again. A test it makes is valid until the site makes the
// next one.
class CachedNameTest {
 public:
  // Converts the URI, then the local name; a failed conversion raises.
  NameTest For(std::string_view namespaceURI, std::string_view localName);

 private:
  dom::WideCache m_namespaceURIs;
  dom::WideCache m_localNames;
};

}  // namespace ostrel::names
