// SPDX-License-Identifier: MIT
// CDoc::Save and CDoc::SaveToString: finalize the root, then hand out its
// whole document.
#include "ostrel/com/variant.h"
#include "ostrel/xml/doc.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/markup.h"
#include "internal/xml/dom/strings.h"

namespace ostrel {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMNode;

void CDoc::Save(const std::string& path, CNode& node) {
  FinalizeRoot(node);
  const com::Variant destination(dom::Wide(path));
  dom::Call(node.m_spOwnerDoc, &IXMLDOMDocument2::save, destination);
}

std::string CDoc::SaveToString(CNode& node) {
  FinalizeRoot(node);
  return dom::Markup(xmldom::IXMLDOMNodePtr(node.m_spOwnerDoc));
}

}  // namespace ostrel
