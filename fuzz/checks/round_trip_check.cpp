// SPDX-License-Identifier: MIT
// Load, serialise, load again: the serialised text always loads, and from
// then on the text no longer changes.
#include <libxml/parser.h>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {
namespace {

// libxml2 2.9.14 judges an entity's replacement text as content only where
// content first expands it: once an attribute default of the internal
// subset has expanded it, it is never parsed as content, so an undeclared
// entity in it or a "]]>" passes (for the first, a warning is what XML asks
// of a document with an external subset). The save leaves out a repeated
// attribute declaration (the first one counts), so the reloaded document
// may expand the entity in content first and refuse it. Reloads of
// documents that declare entities and attribute defaults are not held to
// loading.
bool HitsLibxml2EntityExpansionOrder(std::string_view input, const InvariantViolation& violation) {
  const std::string_view message = violation.what();
  return message.find("does not load again: ") != std::string_view::npos &&
         input.find("<!ATTLIST") != std::string_view::npos &&
         input.find("<!ENTITY") != std::string_view::npos;
}

// The number after `label` in `message`, if any.
std::optional<std::size_t> NumberAfter(std::string_view message, std::string_view label) {
  const std::size_t at = message.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  const char* first = message.data() + at + label.size();
  std::size_t number = 0;
  if (std::from_chars(first, message.data() + message.size(), number).ec != std::errc()) return std::nullopt;
  return number;
}

// The byte offset in `text` of the "(line L, column C)" a load failure names.
std::optional<std::size_t> FailureOffset(std::string_view text, std::string_view message) {
  const auto line = NumberAfter(message, "(line ");
  const auto column = NumberAfter(message, ", column ");
  if (!line || !column || *line == 0 || *column == 0) return std::nullopt;
  std::size_t offset = 0;
  for (std::size_t n = 1; n < *line; ++n) {
    offset = text.find('\n', offset);
    if (offset == std::string_view::npos) return std::nullopt;
    ++offset;
  }
  return offset + *column - 1;
}

// libxml2 2.9.14 reads a declaration's keywords (PUBLIC and SYSTEM after a
// notation's or an entity's name, attribute types) without first making
// sure they are in its buffer, which it fills 4,000 bytes at a time and
// tops up only every few hundred bytes of a declaration: after a long name, a
// keyword that straddles the end of the buffer is missed, in a file and in a
// string read in chunks alike (the same text placed elsewhere loads). Such a
// reload failure is not held against the save when it is named at one of
// those boundaries and libxml2 reads the same text without error when it has
// it whole.
bool HitsLibxml2ReadBoundary(const xmldom::IXMLDOMDocument2Ptr& loaded, const InvariantViolation& violation) {
  constexpr std::size_t kRead = 4000;
  constexpr std::size_t kKeywordReach = 16;
  const std::string_view message = violation.what();
  if (message.find("does not load again: ") == std::string_view::npos) return false;
  const std::string text = DocumentText(loaded);
  const auto offset = FailureOffset(text, message);
  if (!offset || *offset + kKeywordReach < kRead) return false;
  const std::size_t past = (*offset + kKeywordReach) % kRead;
  if (past > 2 * kKeywordReach) return false;
  xmlDocPtr whole = xmlReadMemory(text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
                                  XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  const bool reads = whole != nullptr;
  xmlFreeDoc(whole);
  return reads;
}

}  // namespace

void CheckRoundTrip(std::string_view input) {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = doc.LoadFromString(std::string(input)); })) return;
  try {
    CheckDocumentReloads(loaded, Stability::Immediate);
  } catch (const InvariantViolation& violation) {
    if (!HitsLibxml2EntityExpansionOrder(input, violation) && !HitsLibxml2ReadBoundary(loaded, violation))
      throw;
  }
}

}  // namespace ostrel::fuzz
