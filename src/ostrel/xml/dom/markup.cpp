// SPDX-License-Identifier: MIT
#include "ostrel/xml/dom/markup.h"

#include "ostrel/com/code_page.h"
#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/dom/strings.h"
#include "ostrel/xml/errors/dom_error.h"
#include "ostrel/xmldom/utf8_markup.h"

namespace ostrel::dom {
namespace {

// The service's object, reached through `node` (borrowed), or null.
xmldom::IUtf8Markup* MarkupOf(xmldom::IXMLDOMNode* node) {
  if (node == nullptr) return nullptr;
  void* markup = nullptr;
  if (com::FAILED(node->QueryInterface(xmldom::kUtf8MarkupIid, &markup))) return nullptr;
  return static_cast<xmldom::IUtf8Markup*>(markup);
}

}  // namespace

std::string Markup(const xmldom::IXMLDOMNodePtr& node) {
  xmldom::IUtf8Markup* const markup = com::ProcessCodePageIsUtf8() ? MarkupOf(node.get()) : nullptr;
  if (markup == nullptr) return Narrow(Get(node, &xmldom::IXMLDOMNode::get_xml));
  std::string text;
  const com::HRESULT hr = markup->xml(node.get(), &text);
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node.get(), xmldom::IXMLDOMNode::iid);
  return text;
}

}  // namespace ostrel::dom
