// CDoc::Validate: finalize the root, then check its whole document against
// the schemas its root element names.
#include "ostrel/xml/doc.h"
#include "ostrel/xml/document/parsing.h"
#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/errors/throw_xml.h"

namespace ostrel {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMParseError;

// Finalization can move the node to a new document, so m_spOwnerDoc must be read after it. Invalid
// content is raised as an exception with the parse error's reason; a normal return means the error
// code was 0.
void CDoc::Validate(CNode& node) {
  FinalizeRoot(node);
  const xmldom::IXMLDOMParseErrorPtr error = dom::Get(node.m_spOwnerDoc, &IXMLDOMDocument2::validate);
  // The verdict is in the error object: dom::Get raises only for negative codes and drops the
  // others.
  if (dom::Get(error, &IXMLDOMParseError::get_errorCode) == 0) return;
  errors::ThrowXml(document::ReasonOf(error));
}

}  // namespace ostrel
