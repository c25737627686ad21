// SPDX-License-Identifier: MIT
// Load, serialise, load again: the serialised text always loads, and from
// then on the text no longer changes.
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

}  // namespace

void CheckRoundTrip(std::string_view input) {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = doc.LoadFromString(std::string(input)); })) return;
  try {
    CheckDocumentReloads(loaded, Stability::Immediate);
  } catch (const InvariantViolation& violation) {
    if (!HitsLibxml2EntityExpansionOrder(input, violation)) throw;
  }
}

}  // namespace ostrel::fuzz
