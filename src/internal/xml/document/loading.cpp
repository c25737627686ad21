// SPDX-License-Identifier: MIT
// CDoc::Load and CDoc::LoadFromString: parsing into a new document.
#include <string_view>

#include "ostrel/xml/doc.h"
#include "internal/xml/document/parsing.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/document_factory.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/throw_xml.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMDocument2;

// Loading never validates (Validate is the separate check) and keeps white
// space, so that text values read back exactly as written.
xmldom::IXMLDOMDocument2Ptr NewLoadingDocument() {
  xmldom::IXMLDOMDocument2Ptr document = dom::CreateDocument();
  dom::Call(document, &IXMLDOMDocument2::put_async, false);
  dom::Call(document, &IXMLDOMDocument2::put_validateOnParse, false);
  dom::Call(document, &IXMLDOMDocument2::put_preserveWhiteSpace, true);
  dom::UseNewParser(document);
  return document;
}

// Narrow XML text ends at its first NUL, as it would for a C string.
std::string_view UpToFirstNul(std::string_view text) { return text.substr(0, text.find('\0')); }

}  // namespace

xmldom::IXMLDOMDocument2Ptr CDoc::Load(const std::string& location) {
  xmldom::IXMLDOMDocument2Ptr document = NewLoadingDocument();
  if (!document::LoadLocation(document, location)) {
    errors::ThrowXml("Failed to load " + location + ": " + document::LastParseReason(document));
  }
  return document;
}

xmldom::IXMLDOMDocument2Ptr CDoc::LoadFromString(const std::string& xml) {
  xmldom::IXMLDOMDocument2Ptr document = NewLoadingDocument();
  if (!dom::Get(document, &IXMLDOMDocument2::loadXML, dom::Wide(UpToFirstNul(xml)))) {
    errors::ThrowXml(document::LastParseReason(document));
  }
  return document;
}

}  // namespace ostrel
