// SPDX-License-Identifier: MIT
// Root finalization: a root built in the scratch document becomes the
// document element of a document of its own; every root gets its
// schema-location attribute when it lacks one.
#include "internal/xml/document/schema_location.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/document_factory.h"
#include "internal/xml/dom/fast_moves.h"
#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/throw_xml.h"
#include "ostrel/com/variant.h"
#include "ostrel/xml/doc.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMElement;
using xmldom::IXMLDOMNode;

// A node under the scratch fragment, or under nothing, has no document of
// its own yet.
bool NeedsOwnDocument(const xmldom::IXMLDOMNodePtr& parent) {
  return !parent || dom::Get(parent, &IXMLDOMNode::get_nodeTypeString).view() == u"documentfragment";
}

void PrepareRootDocument(const xmldom::IXMLDOMDocument2Ptr& document) {
  dom::Call(document, &IXMLDOMDocument2::put_async, false);
  dom::Call(document, &IXMLDOMDocument2::put_preserveWhiteSpace, true);
  dom::UseNewParser(document);
}

void AppendDeclaration(const xmldom::IXMLDOMDocument2Ptr& document, const std::string& encoding) {
  const std::string data =
      "version='1.0' encoding='" + (encoding.empty() ? std::string("UTF-8") : encoding) + "'";
  const xmldom::IXMLDOMProcessingInstructionPtr declaration = dom::Get(
      document, &IXMLDOMDocument2::createProcessingInstruction, com::BString(u"xml"), dom::Wide(data));
  dom::Get(document, &IXMLDOMNode::appendChild, dom::Require(declaration));
}

}  // namespace

void CDoc::FinalizeRoot(CNode& root) {
  const xmldom::IXMLDOMNodePtr parent = dom::Get(root.m_spNode, &IXMLDOMNode::get_parentNode);
  if (NeedsOwnDocument(parent)) FinalizeRootElement(root);
  InternalSetSchemaLocation(root);
  // The DOM service lays out what it writes of the document as its Indent
  // property says.
  dom::Call(root.m_spOwnerDoc, &IXMLDOMDocument2::setProperty, com::BString(u"Indent"),
            com::Variant(m_indent));
}

void CDoc::FinalizeRootElement(CNode& node) {
  if (m_sRootElementName.empty()) errors::ThrowXml("Call SetRootElementName first");
  // The node holds the new document from here on, also when a later step
  // fails; the scratch document is let go without a check of its holders.
  node.m_spOwnerDoc = nullptr;
  node.m_spOwnerDoc = dom::CreateDocument();
  const xmldom::IXMLDOMDocument2Ptr document = node.m_spOwnerDoc;
  PrepareRootDocument(document);
  AppendDeclaration(document, m_sEncoding);
  // Creates the root in the new document (the node's owner now), copies the
  // scratch content into it, appends it and rebinds the node to it.
  node.InternalAppendNode(m_sNamespaceURI, m_sRootElementName, node, xmldom::IXMLDOMNodePtr(document));
  const xmldom::IXMLDOMElementPtr root = dom::As<IXMLDOMElement>(node.m_spNode);
  dom::Call(root, &IXMLDOMElement::setAttribute, com::BString(u"xmlns:xsi"),
            com::BString(xmldom::kXsiNamespaceUtf16));
  if (const auto location = document::SchemaLocationFor(m_sNamespaceURI, m_sSchemaLocation)) {
    document::WriteSchemaLocation(root, *location);
  }
  OnFinalizeRootElement(node);
  // Content built in the scratch document carries the declarations its
  // nodes needed there; under the new root each is written once.
  dom::TidyDeclarations(node.m_spNode);
}

void CDoc::InternalSetSchemaLocation(CNode& node) {
  const xmldom::IXMLDOMElementPtr element = dom::As<IXMLDOMElement>(node.m_spNode);
  const auto location = document::SchemaLocationFor(m_sNamespaceURI, m_sSchemaLocation);
  if (!location || document::HasSchemaLocation(element, *location)) return;
  document::WriteSchemaLocation(element, *location);
}

}  // namespace ostrel
