// SPDX-License-Identifier: MIT
// Arbitrary bytes as the text of LoadFromString: refused with the library's
// exception, or a document whose content reads back through the library.
#include <string>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {

void CheckLoad(std::string_view input) {
  OpenDoc doc;
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = doc.LoadFromString(std::string(input)); })) return;
  Require(static_cast<bool>(loaded), "LoadFromString returned no document and raised nothing");
  OpenNode root(loaded);
  Require(static_cast<bool>(root.m_spNode), "a loaded document has no document element");
  Require(Tolerating([&] {
            (void)root.ToXMLString();
            (void)root.GetNodeText();
            (void)root.InternalGetElementValue();
          }),
          "a loaded document's element does not read back");
  CheckChildAccess(root);
}

}  // namespace ostrel::fuzz
