// SPDX-License-Identifier: MIT
// Reading a node's name, markup and text, and writing its text.
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/markup.h"
#include "internal/xml/dom/strings.h"
#include "ostrel/xml/node.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMNode;

std::string ReadText(const xmldom::IXMLDOMNodePtr& node) {
  return dom::Narrow(dom::Get(node, &IXMLDOMNode::get_text));
}

}  // namespace

std::string CNode::GetNodeName() const { return dom::Narrow(dom::Get(m_spNode, &IXMLDOMNode::get_nodeName)); }

std::string CNode::ToXMLString() const { return dom::Markup(m_spNode); }

std::string CNode::GetNodeText() const { return ReadText(m_spNode); }

std::string CNode::InternalGetElementValue() { return ReadText(m_spNode); }

// NOLINTNEXTLINE(performance-unnecessary-value-param): fixed signature
std::string CNode::GetNodeTextValue(xmldom::IXMLDOMNodePtr node) { return ReadText(node); }

// NOLINTNEXTLINE(performance-unnecessary-value-param): fixed signature
void CNode::InternalSetElementValue(std::string value) {
  const com::BString text = dom::Wide(value);
  dom::Call(m_spNode, &IXMLDOMNode::put_text, text);
}

}  // namespace ostrel
