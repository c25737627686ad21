// SPDX-License-Identifier: MIT
#include "internal/xml/dom/document_factory.h"

#include "ostrel/com/variant.h"
#include "internal/xml/dom/call.h"

namespace ostrel::dom {

xmldom::IXMLDOMDocument2Ptr CreateDocument() {
  void* out = nullptr;
  if (com::FAILED(xmldom::CreateDOMDocument40(xmldom::IXMLDOMDocument2::iid, &out))) return {};
  return xmldom::IXMLDOMDocument2Ptr::Attach(static_cast<xmldom::IXMLDOMDocument2*>(out));
}

void UseNewParser(const xmldom::IXMLDOMDocument2Ptr& document) {
  Call(document, &xmldom::IXMLDOMDocument2::setProperty, com::BString(u"NewParser"), com::Variant(true));
}

}  // namespace ostrel::dom
