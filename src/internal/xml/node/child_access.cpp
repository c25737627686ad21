// SPDX-License-Identifier: MIT
// Counting, finding, walking and selecting children by kind, namespace URI,
// name and position. The DOM service answers them as typed lookups
// (dom/typed_lookups.h); the query text of child_query.h is built only when it
// leaves one to the query, and for the message of a lookup that finds
// nothing.
#include <optional>
#include <utility>

#include "internal/xml/dom/call.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/dom/typed_lookups.h"
#include "internal/xml/dom/wide_cache.h"
#include "internal/xml/errors/throw_xml.h"
#include "internal/xml/node/child_query.h"
#include "internal/xml/node/name_test.h"
#include "ostrel/com/per_thread.h"
#include "ostrel/xml/node.h"
#include "ostrel/xmldom/namespace_uris.h"

namespace ostrel {
namespace {

using queries::ChildQuery;
using xmldom::IXMLDOMNamedNodeMap;
using xmldom::IXMLDOMNode;
using xmldom::IXMLDOMNodeList;

// Every kind but Element addresses attributes.
xmldom::IXMLDOMNodePtr QualifiedAttribute(const xmldom::IXMLDOMNodePtr& element,
                                          const std::string& namespaceURI, const std::string& name) {
  const xmldom::IXMLDOMNamedNodeMapPtr attributes = dom::Get(element, &IXMLDOMNode::get_attributes);
  dom::WideCache& names = com::PerThread<dom::WideCache, struct NamesSite>();
  dom::WideCache& uris = com::PerThread<dom::WideCache, struct UrisSite>();
  const com::BString& baseName = names.Convert(name);
  return dom::Get(attributes, &IXMLDOMNamedNodeMap::getQualifiedItem, baseName, uris.Convert(namespaceURI));
}

using dom::IsElement;

// Whether an element has the attribute: through the DOM service's typed
// lookup where it answers (no node, text or attribute map is made), else
// through the map, which also answers for nodes that are no element
// (E_POINTER: they have none). Declarations, which the lookup's attribute
// axis does not hold, go to the map.
bool HasAttribute(const xmldom::IXMLDOMNodePtr& node, const std::string& namespaceURI,
                  const std::string& name) {
  if (namespaceURI != xmldom::kXmlnsNamespace) {
    if (const std::optional<bool> has = dom::HasAttributeNamed(node, namespaceURI, name)) return *has;
  }
  return static_cast<bool>(QualifiedAttribute(node, namespaceURI, name));
}

// The query of InternalGetAt: the element at `index`, or the attribute.
ChildQuery GetAtQuery(CNode::ENodeType kind, const std::string& namespaceURI, const std::string& name,
                      int index) {
  return kind == CNode::Element ? ChildQuery::ElementAt(namespaceURI, name, index)
                                : ChildQuery::Attribute(namespaceURI, name);
}

}  // namespace

int CNode::ChildCountInternal(ENodeType kind, const std::string& namespaceURI, const std::string& name) {
  if (kind != Element) return HasAttribute(m_spNode, namespaceURI, name) ? 1 : 0;
  if (const auto count = dom::ElementCount(m_spNode, namespaceURI, name)) return *count;
  const xmldom::IXMLDOMNodeListPtr matches = ChildQuery::Elements(namespaceURI, name).SelectAll(m_spNode);
  return dom::Get(matches, &IXMLDOMNodeList::get_length);
}

bool CNode::InternalHasChild(ENodeType kind, const std::string& namespaceURI, const std::string& name) {
  if (kind != Element) return HasAttribute(m_spNode, namespaceURI, name);
  return static_cast<bool>(InternalGetFirstChild(kind, namespaceURI, name));
}

xmldom::IXMLDOMNodePtr CNode::InternalGetAt(ENodeType kind, const std::string& namespaceURI,
                                            const std::string& name, int index) {
  if (kind != Element && index > 0) errors::ThrowXml("Index must be zero");
  std::optional<xmldom::IXMLDOMNodePtr> match = kind == Element
                                                    ? dom::ElementAt(m_spNode, namespaceURI, name, index)
                                                    : dom::AttributeNamed(m_spNode, namespaceURI, name);
  if (!match) match = GetAtQuery(kind, namespaceURI, name, index).SelectFirst(m_spNode);
  if (!*match) errors::ThrowXml("Not found: " + GetAtQuery(kind, namespaceURI, name, index).Text());
  return *std::move(match);
}

std::string CNode::InternalGetValueAt(ENodeType kind, const std::string& namespaceURI,
                                      const std::string& name, int index) {
  if (kind != Element && index > 0) errors::ThrowXml("Index must be zero");
  std::optional<dom::FoundText> text = kind == Element
                                           ? dom::TextOfElementAt(m_spNode, namespaceURI, name, index)
                                           : dom::TextOfAttribute(m_spNode, namespaceURI, name);
  if (!text) return GetNodeTextValue(InternalGetAt(kind, namespaceURI, name, index));
  if (!text->found) errors::ThrowXml("Not found: " + GetAtQuery(kind, namespaceURI, name, index).Text());
  return std::move(text->text);
}

xmldom::IXMLDOMNodePtr CNode::InternalGetFirstChild(ENodeType kind, const std::string& namespaceURI,
                                                    const std::string& name) {
  if (kind != Element) return QualifiedAttribute(m_spNode, namespaceURI, name);
  if (auto first = dom::ElementAt(m_spNode, namespaceURI, name, 0)) return *std::move(first);
  return ChildQuery::Elements(namespaceURI, name).SelectFirst(m_spNode);
}

xmldom::IXMLDOMNodePtr CNode::InternalGetNextChild(
    ENodeType kind, const std::string& namespaceURI, const std::string& name,
    xmldom::IXMLDOMNodePtr current) {  // NOLINT(performance-unnecessary-value-param): fixed signature
  if (kind != Element || !current) return {};
  if (auto next = dom::NextElement(current, namespaceURI, names::LocalPart(name))) return *std::move(next);
  // The sibling test of CompareChildName, with the strings converted once.
  // Only elements are candidates: a processing instruction's target is its
  // base name too, and the walk must agree with the element queries above.
  names::CachedNameTest& cachedTest = com::PerThread<names::CachedNameTest, struct CachedTestSite>();
  const names::NameTest test = cachedTest.For(namespaceURI, names::LocalPart(name));
  for (xmldom::IXMLDOMNodePtr sibling = dom::Get(current, &IXMLDOMNode::get_nextSibling); sibling;
       sibling = dom::Get(sibling, &IXMLDOMNode::get_nextSibling)) {
    if (IsElement(sibling) && test.Matches(sibling)) return sibling;
  }
  return {};
}

xmldom::IXMLDOMNodePtr CNode::InternalSelect(const std::string& query, int index) {
  const com::BString text = dom::Wide(query);
  if (index == 0) return dom::Get(m_spNode, &IXMLDOMNode::selectSingleNode, text);
  const xmldom::IXMLDOMNodeListPtr matches = dom::Get(m_spNode, &IXMLDOMNode::selectNodes, text);
  if (index >= dom::Get(matches, &IXMLDOMNodeList::get_length)) return {};
  return dom::Get(matches, &IXMLDOMNodeList::get_item, index);
}

}  // namespace ostrel
