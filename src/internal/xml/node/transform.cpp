// SPDX-License-Identifier: MIT
// CNode::Transform: XSLT through the DOM service, with a stylesheet read
// from its location on every call.
#include "internal/xml/document/parsing.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/document_factory.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/throw_xml.h"
#include "ostrel/xml/node.h"

namespace ostrel {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMNode;

std::string CNode::Transform(const std::string& stylesheetLocation) {
  // Loaded anew each time, so an edited stylesheet takes effect at once; the
  // stylesheet is read before the node is looked at.
  const xmldom::IXMLDOMDocument2Ptr stylesheet = dom::CreateDocument();
  dom::Call(stylesheet, &IXMLDOMDocument2::put_async, false);
  dom::UseNewParser(stylesheet);
  // Dropping white-space-only text at parse would empty <xsl:text>&#10;</xsl:text>;
  // kept, the XSLT processor strips stylesheet white space by XSLT's own rules.
  dom::Call(stylesheet, &IXMLDOMDocument2::put_preserveWhiteSpace, true);
  if (!document::LoadLocation(stylesheet, stylesheetLocation)) {
    errors::ThrowXml(document::LastParseReason(stylesheet));
  }
  return dom::Narrow(dom::Get(m_spNode, &IXMLDOMNode::transformNode, stylesheet.get()));
}

}  // namespace ostrel
