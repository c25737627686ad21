// SPDX-License-Identifier: MIT
// CNode construction, copying, assignment and destruction.
#include "ostrel/xml/doc.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/query_interface.h"
#include "ostrel/xml/node.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMNode;

bool SameDocument(const xmldom::IXMLDOMDocument2Ptr& a, const xmldom::IXMLDOMDocument2Ptr& b) {
  return com::SameObject(a.get(), b.get());
}

}  // namespace

CNode::CNode() : m_spOwnerDoc(CDoc::GetDocument()), m_spNode(CDoc::CreateFragment()) {}

CNode::CNode(CNode& parent, xmldom::IXMLDOMNodePtr node)
    : m_spOwnerDoc(parent.m_spOwnerDoc), m_spNode(std::move(node)) {}

CNode::CNode(xmldom::IXMLDOMDocument2Ptr& document) : m_spOwnerDoc(document) {
  m_spNode = dom::As<IXMLDOMNode>(dom::Get(document, &IXMLDOMDocument2::get_documentElement));
}

CNode::CNode(const CNode& other) = default;

CNode::~CNode() {
  // The check must see the count without this node's document reference,
  // and the node must outlive the check.
  m_spOwnerDoc = nullptr;
  CDoc::CheckDocumentCounter();
}

CNode& CNode::operator=(const CNode& other) {
  if (!SameDocument(m_spOwnerDoc, other.m_spOwnerDoc)) {
    m_spOwnerDoc = nullptr;
    CDoc::CheckDocumentCounter();
  }
  m_spOwnerDoc = other.m_spOwnerDoc;
  m_spNode = other.m_spNode;
  return *this;
}

CNode& CNode::Assign(const CNode& other) {
  // This node keeps its own document even when `other` lives in another one:
  // it is the document its DOM node belongs to (see node.h).
  const com::BString text = dom::Get(other.m_spNode, &IXMLDOMNode::get_text);
  const xmldom::IXMLDOMTextPtr textNode =
      dom::Get(other.m_spOwnerDoc, &IXMLDOMDocument2::createTextNode, text);
  dom::Get(m_spNode, &IXMLDOMNode::appendChild, dom::Require(textNode));
  return *this;
}

xmldom::IXMLDOMNodePtr CNode::GetDOMNode() { return m_spNode; }

}  // namespace ostrel
