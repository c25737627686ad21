// SPDX-License-Identifier: MIT
// Matching a DOM node by namespace URI and local name; prefixes play no part.
#include "ostrel/com/per_thread.h"
#include "ostrel/xml/node.h"
#include "internal/xml/node/name_test.h"

namespace ostrel {

// NOLINTNEXTLINE(performance-unnecessary-value-param): fixed signature
bool CNode::NamesMatch(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI,
                       const std::string& localName) {
  names::CachedNameTest& test = com::PerThread<names::CachedNameTest, struct TestSite>();
  return test.For(namespaceURI, localName).Matches(node);
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): fixed signature
bool CNode::CompareChildName(xmldom::IXMLDOMNodePtr node, const std::string& namespaceURI,
                             const std::string& name) {
  names::CachedNameTest& test = com::PerThread<names::CachedNameTest, struct TestSite>();
  return test.For(namespaceURI, names::LocalPart(name)).Matches(node);
}

}  // namespace ostrel
