// SPDX-License-Identifier: MIT
#include "schema_extension/white_space.h"

namespace xmldom::schema_extension {
namespace {

// Turns a simple type's text into the form its white-space mode asks for and splits list values
// into items. BuiltinWhiteSpace and ParseWhiteSpace supply the mode that Normalised applies, while
// ListItems needs none, as it skips runs of white space itself. Both work on bytes, which suits
// UTF-8 because its multi-byte characters contain no ASCII bytes.
bool IsSchemaSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

}  // namespace

EWhiteSpace BuiltinWhiteSpace(std::string_view builtinType) noexcept {
  if (builtinType == "string" || builtinType == "anySimpleType") return EWhiteSpace::Preserve;
  if (builtinType == "normalizedString") return EWhiteSpace::Replace;
  return EWhiteSpace::Collapse;
}

bool ParseWhiteSpace(std::string_view text, EWhiteSpace& mode) noexcept {
  if (text == "preserve") {
    mode = EWhiteSpace::Preserve;
  } else if (text == "replace") {
    mode = EWhiteSpace::Replace;
  } else if (text == "collapse") {
    mode = EWhiteSpace::Collapse;
  } else {
    return false;
  }
  return true;
}

std::string Normalised(std::string_view text, EWhiteSpace mode) {
  std::string out;
  out.reserve(text.size());
  bool pendingSpace = false;
  for (const char c : text) {
    const bool space = IsSchemaSpace(c);
    if (mode == EWhiteSpace::Preserve) {
      out += c;
    } else if (mode == EWhiteSpace::Replace) {
      out += space ? ' ' : c;
    } else if (space) {
      // A space is only noted here and written before the next other character, so leading and
      // trailing ones vanish: "  a \t b " becomes "a b".
      pendingSpace = !out.empty();
    } else {
      if (pendingSpace) out += ' ';
      pendingSpace = false;
      out += c;
    }
  }
  return out;
}

std::vector<std::string> ListItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < text.size()) {
    while (start < text.size() && IsSchemaSpace(text[start])) ++start;
    std::size_t end = start;
    while (end < text.size() && !IsSchemaSpace(text[end])) ++end;
    // Trailing white space leaves start and end both at the end of the text, and this test keeps
    // it from adding an empty item.
    if (end > start) items.emplace_back(text.substr(start, end - start));
    start = end;
  }
  return items;
}

}  // namespace xmldom::schema_extension
