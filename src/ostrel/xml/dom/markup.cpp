// SPDX-License-Identifier: MIT
#include "ostrel/xml/dom/markup.h"

#include "ostrel/com/code_page.h"
#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/dom/query_interface.h"
#include "ostrel/xml/dom/strings.h"
#include "ostrel/xml/errors/dom_error.h"
#include "ostrel/xmldom/utf8_markup.h"

namespace ostrel::dom {
// Reads a node's markup through the DOM service's private UTF-8 interface when the process code
// page is UTF-8 and the object offers it, and through get_xml otherwise. A null node takes the
// get_xml path, because PrivateService answers null for it.
std::string Markup(const xmldom::IXMLDOMNodePtr& node) {
  auto* const markup = com::ProcessCodePageIsUtf8()
                           ? PrivateService<xmldom::IUtf8Markup>(node.get(), xmldom::kUtf8MarkupIid)
                           : nullptr;
  if (markup == nullptr) return Narrow(Get(node, &xmldom::IXMLDOMNode::get_xml));
  std::string text;
  const com::HRESULT hr = markup->xml(node.get(), &text);
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node.get(), xmldom::IXMLDOMNode::iid);
  return text;
}

}  // namespace ostrel::dom
