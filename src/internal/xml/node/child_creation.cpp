// SPDX-License-Identifier: MIT
// Creating nodes in the node's document and appending them.
#include <cstdint>
#include <optional>

#include "internal/xml/dom/call.h"
#include "internal/xml/dom/fast_moves.h"
#include "internal/xml/dom/query_interface.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/dom/wide_cache.h"
#include "internal/xml/node/prefix_search.h"
#include "internal/xml/node/typed_interface.h"
#include "ostrel/com/per_thread.h"
#include "ostrel/com/variant.h"
#include "ostrel/xml/node.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMNamedNodeMap;
using xmldom::IXMLDOMNode;

// Any value outside the enumeration makes an attribute.
xmldom::DOMNodeType DomNodeType(CNode::ENodeType kind) {
  switch (kind) {
    case CNode::Element:
      return xmldom::NODE_ELEMENT;
    case CNode::Attribute:
      return xmldom::NODE_ATTRIBUTE;
    case CNode::Text:
      return xmldom::NODE_TEXT;
    case CNode::CData:
      return xmldom::NODE_CDATA_SECTION;
    case CNode::Comment:
      return xmldom::NODE_COMMENT;
    case CNode::ProcessingInstruction:
      return xmldom::NODE_PROCESSING_INSTRUCTION;
  }
  return xmldom::NODE_ATTRIBUTE;
}

void AppendClonesOfChildren(const xmldom::IXMLDOMNodePtr& source, const xmldom::IXMLDOMElementPtr& target) {
  for (xmldom::IXMLDOMNodePtr child = dom::Get(source, &IXMLDOMNode::get_firstChild); child;
       child = dom::Get(child, &IXMLDOMNode::get_nextSibling)) {
    const xmldom::IXMLDOMNodePtr clone = dom::Get(child, &IXMLDOMNode::cloneNode, true);
    dom::Get(target, &IXMLDOMNode::appendChild, dom::Require(clone));
  }
}

void SetClonesOfAttributes(const xmldom::IXMLDOMNodePtr& source, const xmldom::IXMLDOMElementPtr& target) {
  const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(source, &IXMLDOMNode::get_attributes);
  const std::int32_t length = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_length);
  if (length == 0) return;
  const xmldom::IXMLDOMNamedNodeMapPtr targetAttributes = dom::Get(target, &IXMLDOMNode::get_attributes);
  for (std::int32_t index = 0; index < length; ++index) {
    const xmldom::IXMLDOMNodePtr attribute = dom::Get(attributes, &IXMLDOMNamedNodeMap::get_item, index);
    const xmldom::IXMLDOMNodePtr clone = dom::Get(attribute, &IXMLDOMNode::cloneNode, true);
    dom::Get(targetAttributes, &IXMLDOMNamedNodeMap::setNamedItem, dom::Require(clone));
  }
}

}  // namespace

// A prefix the caller wrote into `name` stays where AdjustQualifiedName found
// none for the namespace: for an attribute in a namespace always (the
// default namespace never applies to attributes), for an element where
// nothing in scope binds the namespace or a declaration in scope binds that
// prefix to it. The DOM service declares it on the node where it is not in
// scope. So a caller that knows the prefix its documents use keeps it for
// nodes made where no declaration is in scope yet, and one that must not
// name an element with the default namespace names the prefix it declared.
std::string CNode::NameToCreate(ENodeType kind, const std::string& namespaceURI, const std::string& name) {
  const std::size_t colon = name.find(':');
  if (colon == std::string::npos || colon == 0 || namespaceURI.empty())
    return AdjustQualifiedName(namespaceURI, name);
  std::string adjusted = AdjustQualifiedName(namespaceURI, name);
  if (adjusted.find(':') != std::string::npos) return adjusted;
  if (DomNodeType(kind) == xmldom::NODE_ATTRIBUTE) return name;
  if (namespaceURI == sm_sTargetNamespaceURI || !m_spNode) return adjusted;
  const bool takes = !nodes::PrefixInTree(m_spNode, namespaceURI).has_value() ||
                     nodes::DeclaredNamespace(m_spNode, name.substr(0, colon)) == namespaceURI;
  return takes ? name : adjusted;
}

xmldom::IXMLDOMNodePtr CNode::CreateNode(ENodeType kind, const std::string& namespaceURI,
                                         const std::string& name) {
  const com::Variant type(static_cast<std::int16_t>(DomNodeType(kind)));
  dom::WideCache& uris = com::PerThread<dom::WideCache, struct UrisSite>();
  dom::WideCache& qualifiedNames = com::PerThread<dom::WideCache, struct QualifiedNamesSite>();
  const com::BString& uri = uris.Convert(namespaceURI);
  const com::BString& qualifiedName = qualifiedNames.Convert(NameToCreate(kind, namespaceURI, name));
  return dom::Get(m_spOwnerDoc, &IXMLDOMDocument2::createNode, type, qualifiedName, uri);
}

xmldom::IXMLDOMNodePtr CNode::InternalAppend(ENodeType kind, const std::string& namespaceURI,
                                             const std::string& name, const std::string& value) {
  const ENodeType created = DomNodeType(kind) == xmldom::NODE_ATTRIBUTE ? Attribute : kind;
  // The DOM service makes, fills and places the node in one call where it
  // can (and then gives it no declaration of its own where the parent's
  // scope binds its namespace already).
  if (m_spNode && m_spOwnerDoc) {
    const std::string qualifiedName = NameToCreate(created, namespaceURI, name);
    if (auto placed = dom::AppendNew(m_spOwnerDoc, m_spNode, DomNodeType(created), qualifiedName,
                                     namespaceURI, value)) {
      return *std::move(placed);
    }
  }
  xmldom::IXMLDOMNodePtr node = nodes::AsTyped(created, CreateNode(created, namespaceURI, name));
  const com::BString text = dom::Wide(value);
  dom::Call(node, &IXMLDOMNode::put_text, text);
  if (created == Attribute) {
    const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(m_spNode, &IXMLDOMNode::get_attributes);
    dom::Get(attributes, &IXMLDOMNamedNodeMap::setNamedItem, node.get());
  } else {
    dom::Get(m_spNode, &IXMLDOMNode::appendChild, node.get());
  }
  return node;
}

xmldom::IXMLDOMNodePtr CNode::InternalAppendNode(
    const std::string& namespaceURI, const std::string& name, CNode& node,
    xmldom::IXMLDOMNodePtr parent) {  // NOLINT(performance-unnecessary-value-param): fixed signature
  if (!parent) {
    if (xmldom::IXMLDOMNodePtr placed = MoveIntoNewChild(namespaceURI, name, node)) return placed;
  }
  const xmldom::IXMLDOMElementPtr element =
      dom::As<xmldom::IXMLDOMElement>(CreateNode(Element, namespaceURI, name));
  // When no one but `node` holds its element or anything in it, the content
  // is moved instead: the same tree, without a copy (and the element it
  // leaves, held by nothing once `node` lets go of it, is freed).
  if (!dom::MoveContentIfUnseen(dom::Require(node.m_spNode), element)) {
    AppendClonesOfChildren(node.m_spNode, element);
    SetClonesOfAttributes(node.m_spNode, element);
  }
  xmldom::IXMLDOMNodePtr placed = dom::As<IXMLDOMNode>(element);
  node.m_spNode = placed;
  node.m_spOwnerDoc = m_spOwnerDoc;
  dom::Get(parent ? parent : m_spNode, &IXMLDOMNode::appendChild, placed.get());
  return placed;
}

// The element made where it goes, under this node, and the content of
// `node` moved into it: the tree is fixed once, as the content arrives,
// instead of once where the element is made and again where it is placed.
// Only where the content moves: otherwise the element goes again and
// InternalAppendNode copies the content into one made apart, as it always
// did (a copy into an element already placed could take in the element
// itself, when this node is inside `node`).
xmldom::IXMLDOMNodePtr CNode::MoveIntoNewChild(const std::string& namespaceURI, const std::string& name,
                                               CNode& node) {
  if (!m_spNode || !m_spOwnerDoc || !node.m_spNode) return {};
  std::optional<xmldom::IXMLDOMNodePtr> placed =
      dom::AppendNew(m_spOwnerDoc, m_spNode, xmldom::NODE_ELEMENT, NameToCreate(Element, namespaceURI, name),
                     namespaceURI, {});
  if (!placed) return {};
  bool moved = false;
  try {
    moved = dom::MoveContentIfUnseen(node.m_spNode.get(), *placed);
  } catch (...) {
    dom::Get(m_spNode, &IXMLDOMNode::removeChild, placed->get());
    throw;
  }
  if (!moved) {
    dom::Get(m_spNode, &IXMLDOMNode::removeChild, placed->get());
    return {};
  }
  node.m_spNode = *placed;
  node.m_spOwnerDoc = m_spOwnerDoc;
  return *std::move(placed);
}

}  // namespace ostrel
