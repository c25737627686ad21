// The test "this DOM node has namespace URI U and local name L", with both
// strings converted to UTF-16 once, so that a walk over many siblings costs
// no conversions per sibling.
#pragma once

#include <string>
#include <string_view>

#include "ostrel/xmldom.h"

namespace ostrel::names {

// The part of a name after its first ":", or the whole name.
std::string_view LocalPart(std::string_view name) noexcept;

class NameTest {
 public:
  NameTest(std::string_view namespaceURI, std::string_view localName);

  // Raises E_POINTER for an empty node. An absent namespace URI is "no
  // namespace" and equals only the empty URI; an absent base name equals no
  // name at all. The node's type plays no part.
  bool Matches(const xmldom::IXMLDOMNodePtr& node) const;

 private:
  std::u16string namespaceURI_;
  std::u16string localName_;
};

}  // namespace ostrel::names
