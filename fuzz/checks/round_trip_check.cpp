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

// libxml2 2.9.14 judges an undeclared entity named inside another entity's
// value by where that entity is first expanded: as a warning (what XML asks
// of a document with an external subset) when an attribute default of the
// internal subset expands it first, as a fatal error when content does. A
// document that loads only thanks to the first order may then not load once
// saved, because the save leaves out a repeated attribute declaration (the
// first one is the one that counts). Such reloads are not held to loading.
bool HitsLibxml2UndeclaredEntityOrder(std::string_view input, const InvariantViolation& violation) {
  const std::string_view message = violation.what();
  return message.find("does not load again: Entity '") != std::string_view::npos &&
         message.find("' not defined") != std::string_view::npos &&
         (input.find("SYSTEM") != std::string_view::npos || input.find("PUBLIC") != std::string_view::npos);
}

}  // namespace

void CheckRoundTrip(std::string_view input) {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = doc.LoadFromString(std::string(input)); })) return;
  try {
    CheckDocumentReloads(loaded, Stability::Immediate);
  } catch (const InvariantViolation& violation) {
    if (!HitsLibxml2UndeclaredEntityOrder(input, violation)) throw;
  }
}

}  // namespace ostrel::fuzz
