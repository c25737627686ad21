// SPDX-License-Identifier: MIT
// The content of an XML declaration node: pseudo-attributes such as
// version="1.0" encoding="ISO-8859-1" standalone="yes", kept as written.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace xmldom::io {

struct PseudoAttributePair {
  std::string_view name;
  std::string_view value;
};

// The pseudo-attributes in the order written; empty when the content is not
// a list of them. The views point into `content`.
std::vector<PseudoAttributePair> PseudoAttributes(std::string_view content);

// The value of pseudo-attribute `name`, or nullopt when the content has none.
std::optional<std::string> PseudoAttributeValue(std::string_view content, std::string_view name);

// Empty when the content is a well-formed XML declaration (version, then
// optionally encoding and standalone, each after white space, with values of
// the right form); otherwise what is wrong with it. libxml2 2.9 lets a
// missing blank before standalone pass when it reads no encoding switch from
// the declaration (loadXML text, a file in UTF-8), so this is checked here.
std::string DeclarationFault(std::string_view content);

// The content as the `xml` property writes it: without its encoding
// pseudo-attribute, which no longer describes Unicode text, unless it names
// UTF-16 (any case). Content that is not a list of pseudo-attributes is kept.
std::string WithoutEncodingUnlessUtf16(std::string_view content);

}  // namespace xmldom::io
