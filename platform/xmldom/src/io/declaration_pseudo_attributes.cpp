// SPDX-License-Identifier: MIT
#include "io/declaration_pseudo_attributes.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <string>
#include <vector>

#include "shared/xml_chars.h"

namespace xmldom::io {
namespace {

// The offsets and views refer to the text given to Split, so they are usable only while that text
// lives.
struct PseudoAttribute {
  std::size_t begin;  // first character of the name
  std::size_t end;    // one past the closing quote
  std::string_view name;
  std::string_view value;
};

// Returns text.size() when nothing but space is left, so callers test the bound before they read a
// character.
std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && shared::IsXmlSpace(text[at])) ++at;
  return at;
}

// Splits `name = "value"` pairs; nullopt when the content is anything else.
std::optional<std::vector<PseudoAttribute>> Split(std::string_view content) {
  std::vector<PseudoAttribute> attributes;
  std::size_t at = SkipSpace(content, 0);
  while (at < content.size()) {
    // For version="1.0" at offset 0 the name ends at 7, the opening quote is at 8 and the closing
    // one at 12, which records begin 0 and end 13.
    const std::size_t name_begin = at;
    while (at < content.size() && content[at] != '=' && !shared::IsXmlSpace(content[at])) ++at;
    const std::string_view name = content.substr(name_begin, at - name_begin);
    at = SkipSpace(content, at);
    if (name.empty() || at >= content.size() || content[at] != '=') return std::nullopt;
    at = SkipSpace(content, at + 1);
    if (at >= content.size() || (content[at] != '"' && content[at] != '\'')) return std::nullopt;
    // The closing quote must be of the same kind as the opening one, so the other kind may stand
    // inside the value.
    const std::size_t close = content.find(content[at], at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    attributes.push_back({name_begin, close + 1, name, content.substr(at + 1, close - at - 1)});
    // Space between two pairs is not required here; DeclarationFault finds a missing blank from
    // the recorded offsets.
    at = SkipSpace(content, close + 1);
  }
  // Empty or blank content gives an empty list, not nullopt, so callers can tell it from malformed
  // content.
  return attributes;
}

bool IsAsciiLetter(char c) noexcept { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) noexcept { return c >= '0' && c <= '9'; }

// VersionNum: "1." followed by digits.
bool IsVersionNumber(std::string_view value) {
  // The size test rejects a bare "1.", which all_of would accept because it is true for an empty
  // range.
  return value.size() > 2 && value.starts_with("1.") &&
         std::all_of(value.begin() + 2, value.end(), IsAsciiDigit);
}

// EncName: a letter, then letters, digits, '.', '_' and '-'.
bool IsEncodingName(std::string_view value) {
  return !value.empty() && IsAsciiLetter(value.front()) &&
         std::all_of(value.begin(), value.end(), [](char c) {
           return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '.' || c == '_' || c == '-';
         });
}

// One row per name: the check its value must pass and the wording that ends the error message when
// it does not.
struct PseudoAttributeRule {
  std::string_view name;
  bool (*valid)(std::string_view value);
  const char* expected;
};

// The pseudo-attributes in the only order allowed; all but version optional.
constexpr PseudoAttributeRule kDeclarationRules[] = {
    {"version", &IsVersionNumber, "'1.' and digits"},
    {"encoding", &IsEncodingName, "an encoding name"},
    {"standalone", [](std::string_view value) { return value == "yes" || value == "no"; }, "'yes' or 'no'"},
};

// Only the left side is lowered, so the constant must stay in lower case. Both lengths count:
// "UTF-16" matches, "UTF-16LE" does not.
bool IsUtf16(std::string_view encoding) {
  constexpr std::string_view kUtf16 = "utf-16";
  return std::equal(encoding.begin(), encoding.end(), kUtf16.begin(), kUtf16.end(),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

std::vector<PseudoAttributePair> PseudoAttributes(std::string_view content) {
  std::vector<PseudoAttributePair> pairs;
  const auto attributes = Split(content);
  if (!attributes) return pairs;
  for (const PseudoAttribute& attribute : *attributes) pairs.push_back({attribute.name, attribute.value});
  return pairs;
}

std::optional<std::string> PseudoAttributeValue(std::string_view content, std::string_view name) {
  const auto attributes = Split(content);
  if (!attributes) return std::nullopt;
  // When a name is repeated, the first pair wins.
  const auto found =
      std::find_if(attributes->begin(), attributes->end(),
                   [name](const PseudoAttribute& attribute) { return attribute.name == name; });
  if (found == attributes->end()) return std::nullopt;
  return std::string(found->value);
}

std::string DeclarationFault(std::string_view content) {
  const auto attributes = Split(content);
  if (!attributes) return "it is not a list of pseudo-attributes";
  if (attributes->empty() || attributes->front().name != "version")
    return "it does not start with the version";
  // The index into the rules only moves forward, which enforces the order. With version,
  // standalone, encoding, the second pair skips to rule 2 and leaves the index at 3, so encoding
  // finds no rule and is reported as not allowed.
  std::size_t rule = 0;
  for (std::size_t index = 0; index < attributes->size(); ++index) {
    const PseudoAttribute& attribute = (*attributes)[index];
    while (rule < std::size(kDeclarationRules) && kDeclarationRules[rule].name != attribute.name) ++rule;
    const std::string name(attribute.name);
    if (rule == std::size(kDeclarationRules)) return "'" + name + "' is not allowed here";
    // The end offset is one past the closing quote, so equal offsets mean that the pairs touch: in
    // version="1.0"encoding="x" both are 13.
    if (index > 0 && attribute.begin == (*attributes)[index - 1].end)
      return "blank needed before '" + name + "'";
    if (!kDeclarationRules[rule].valid(attribute.value)) {
      return "the value of '" + name + "' must be " + kDeclarationRules[rule].expected;
    }
    // Steps past the rule just used, so that a repeated name is refused too.
    ++rule;
  }
  return {};
}

std::string WithoutEncodingUnlessUtf16(std::string_view content) {
  const auto attributes = Split(content);
  if (!attributes) return std::string(content);
  const auto encoding =
      std::find_if(attributes->begin(), attributes->end(),
                   [](const PseudoAttribute& attribute) { return attribute.name == "encoding"; });
  if (encoding == attributes->end() || IsUtf16(encoding->value)) return std::string(content);
  // Drop the pair and the space that separated it from what comes before, or
  // from what follows when it is the first pair.
  std::size_t begin = encoding->begin;
  std::size_t end = encoding->end;
  // In version="1.0" encoding="UTF-8" standalone="yes" the encoding spans 14 to 30. Starting the
  // cut at 13, the end of the version, leaves one blank before standalone.
  if (encoding != attributes->begin()) {
    begin = std::prev(encoding)->end;
  } else if (std::next(encoding) != attributes->end()) {
    // Without a pair before it, the cut runs up to the next name, so the result does not gain a
    // leading blank. A lone encoding pair is cut exactly.
    end = std::next(encoding)->begin;
  }
  std::string result(content);
  result.erase(begin, end - begin);
  return result;
}

}  // namespace xmldom::io
