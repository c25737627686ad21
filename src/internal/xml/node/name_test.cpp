// SPDX-License-Identifier: MIT
#include "internal/xml/node/name_test.h"

#include "internal/xml/dom/call.h"

namespace ostrel::names {

using xmldom::IXMLDOMNode;

std::string_view LocalPart(std::string_view name) noexcept {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

NameTest CachedNameTest::For(std::string_view namespaceURI, std::string_view localName) {
  // The two strings have separate caches, so converting the local name leaves `uri` valid. The
  // test returned holds views into both.
  const com::BString& uri = m_namespaceURIs.Convert(namespaceURI);
  return {uri.view(), m_localNames.Convert(localName).view()};
}

bool NameTest::Matches(const xmldom::IXMLDOMNodePtr& node) const {
  dom::Require(node);
  const com::BString uri = dom::Get(node, &IXMLDOMNode::get_namespaceURI);
  // The namespace is tested first, so a node in a different one costs a single DOM call and its
  // base name is not fetched.
  if (uri.IsAbsent() ? !m_namespaceURI.empty() : uri.view() != m_namespaceURI) return false;
  const com::BString baseName = dom::Get(node, &IXMLDOMNode::get_baseName);
  // The explicit test keeps an absent base name from passing as equal to an empty local name.
  return !baseName.IsAbsent() && baseName.view() == m_localName;
}

}  // namespace ostrel::names
