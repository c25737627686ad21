// SPDX-License-Identifier: MIT
// Arbitrary documents validated against a fixed schema. Validation accepts or
// refuses with the library's exception, gives the same verdict twice (the
// service caches compiled schemas), and changes nothing in the document
// beyond what root finalization adds.
#include <string>

#include "fuzz/checks/checks.h"
#include "fuzz/checks/harness.h"
#include "fuzz/checks/invariants.h"

namespace ostrel::fuzz {
namespace {

constexpr std::string_view kNamespace = "urn:fuzz:catalog";

std::string Verdict(OpenDoc& doc, OpenNode& root) {
  try {
    doc.Validate(root);
    return "valid";
  } catch (const CXmlException& error) {
    return "invalid: " + error.GetMessage();
  } catch (const com::_com_error& error) {
    return std::string("refused: ") + error.what();
  }
}

}  // namespace

void CheckValidate(std::string_view input) {
  OpenDoc doc;
  doc.SetRootElementName(std::string(kNamespace), "catalog");
  doc.SetSchemaLocation(OSTREL_FUZZ_DATA "/catalog.xsd");
  xmldom::IXMLDOMDocument2Ptr loaded;
  if (!Tolerating([&] { loaded = doc.LoadFromString(std::string(input)); })) return;
  OpenNode root(loaded);
  if (!Tolerating([&] { doc.FinalizeRoot(root); })) return;

  const std::string before = DocumentText(loaded);
  const std::string verdict = Verdict(doc, root);
  Require(DocumentText(loaded) == before, "validation changed the document");
  Require(Verdict(doc, root) == verdict, "validating the same document twice gives two verdicts");
}

}  // namespace ostrel::fuzz
