// SPDX-License-Identifier: MIT
#include "internal/xml/document/parsing.h"

#include "ostrel/com/variant.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/strings.h"

namespace ostrel::document {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMParseError;

// Passes a location to the DOM document's load and turns its parse error into text. A failed parse
// comes back as false, not as a reason, so the caller asks LastParseReason on the same document,
// before loading into it again.
bool LoadLocation(const xmldom::IXMLDOMDocument2Ptr& document, const std::string& location) {
  const com::Variant source(dom::Wide(location));
  return dom::Get(document, &IXMLDOMDocument2::load, source);
}

std::string LastParseReason(const xmldom::IXMLDOMDocument2Ptr& document) {
  return ReasonOf(dom::Get(document, &IXMLDOMDocument2::get_parseError));
}

std::string ReasonOf(const xmldom::IXMLDOMParseErrorPtr& error) {
  return dom::Narrow(dom::Get(error, &IXMLDOMParseError::get_reason));
}

}  // namespace ostrel::document
