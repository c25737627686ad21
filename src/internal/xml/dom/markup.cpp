// SPDX-License-Identifier: MIT
#include "internal/xml/dom/markup.h"

#include "ostrel/com/code_page.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/dom_error.h"
#include "internal/xmldom/utf8_markup.h"

namespace ostrel::dom {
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
