// SPDX-License-Identifier: MIT
// Load, serialise, load again: the serialised text always loads, and from
// then on the text no longer changes.
#include <string>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {

void CheckRoundTrip(std::string_view input) {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = doc.LoadFromString(std::string(input)); })) return;
  CheckDocumentReloads(loaded, Stability::Immediate);
}

}  // namespace ostrel::fuzz
