// SPDX-License-Identifier: MIT
// libxml2's strings (UTF-8 xmlChar) as C++ strings, and XML's white space.
#pragma once

#include <libxml/xmlstring.h>

#include <string>
#include <string_view>

namespace xmldom::shared {

inline const xmlChar* Xml(const std::string& s) noexcept {
  return reinterpret_cast<const xmlChar*>(s.c_str());
}

// A null string reads as empty.
inline std::string_view View(const xmlChar* s) noexcept {
  return s == nullptr ? std::string_view() : std::string_view(reinterpret_cast<const char*>(s));
}

// XML's white space: space, tab, line feed and carriage return.
constexpr bool IsXmlSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// True when `text` (null: empty) holds only XML white space.
inline bool IsXmlSpaceOnly(const xmlChar* text) noexcept {
  for (const xmlChar* p = text; p != nullptr && *p != 0; ++p) {
    if (!IsXmlSpace(static_cast<char>(*p))) return false;
  }
  return true;
}

}  // namespace xmldom::shared
