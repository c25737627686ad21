// SPDX-License-Identifier: MIT
#include "validation/schema_hints.h"

#include <algorithm>
#include <string_view>

#include "ostrel/xmldom/namespace_uris.h"
#include "shared/libxml_owned.h"

namespace xmldom::validation {
namespace {

// Turns the two schema-location attributes of a root element into a list of hints. The namespace
// pairs come first, in document order and with the first location for a namespace winning, then at
// most one hint without a namespace. A null root or absent attributes give an empty list.
std::optional<std::string> InstanceAttribute(const xmlNode* root, const char* name) {
  shared::XmlMallocated<xmlChar> value(xmlGetNsProp(root, BAD_CAST name, BAD_CAST kXsiNamespace.data()));
  if (!value) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value.get()));
}

std::vector<std::string> WhitespaceSeparated(std::string_view text) {
  constexpr std::string_view kSpaces = " \t\r\n";
  std::vector<std::string> tokens;
  std::size_t start = text.find_first_not_of(kSpaces);
  while (start != std::string_view::npos) {
    const std::size_t end = text.find_first_of(kSpaces, start);
    // The last token has no space after it; a length of npos then takes the rest of the text.
    tokens.emplace_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    start = end == std::string_view::npos ? end : text.find_first_not_of(kSpaces, end);
  }
  return tokens;
}

bool Names(const std::vector<SchemaHint>& hints, const std::optional<std::string>& namespace_uri) {
  return std::any_of(hints.begin(), hints.end(),
                     [&](const SchemaHint& hint) { return hint.namespaceURI == namespace_uri; });
}

}  // namespace

std::vector<SchemaHint> ReadSchemaHints(const xmlNode* root) {
  std::vector<SchemaHint> hints;
  if (root == nullptr) return hints;
  if (const auto pairs = InstanceAttribute(root, "schemaLocation")) {
    const std::vector<std::string> tokens = WhitespaceSeparated(*pairs);
    // Tokens are read in pairs and an unpaired last one is ignored: "a a.xsd b" gives one hint, a
    // with a.xsd.
    for (std::size_t i = 0; i + 1 < tokens.size(); i += 2) {
      if (!Names(hints, tokens[i])) hints.push_back({tokens[i], tokens[i + 1]});
    }
  }
  if (const auto location = InstanceAttribute(root, "noNamespaceSchemaLocation")) {
    const std::vector<std::string> tokens = WhitespaceSeparated(*location);
    // Only the first token counts, and a blank value adds nothing. No duplicate check is needed,
    // as the hints above all carry a namespace.
    if (!tokens.empty()) hints.push_back({std::nullopt, tokens.front()});
  }
  return hints;
}

}  // namespace xmldom::validation
