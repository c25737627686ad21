/*
 * Splits names at the colon and tests DOM nodes against a namespace URI and local name that the
 * constructor has already converted.
 */
#include "ostrel/xml/node/name_test.h"

#include "ostrel/xml/dom/call.h"
#include "ostrel/xml/dom/strings.h"

namespace ostrel::names {

using xmldom::IXMLDOMNode;

// Only the first colon splits, so "a:b:c" gives "b:c". The result views the caller's characters.
std::string_view LocalPart(std::string_view name) noexcept {
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

NameTest::NameTest(std::string_view namespaceURI, std::string_view localName)
    : namespaceURI_(dom::Wide(namespaceURI).Release()), localName_(dom::Wide(localName).Release()) {}

bool NameTest::Matches(const xmldom::IXMLDOMNodePtr& node) const {
  dom::Require(node);
  const com::BString uri = dom::Get(node, &IXMLDOMNode::get_namespaceURI);
  if (uri.IsAbsent() ? !namespaceURI_.empty() : uri.view() != namespaceURI_) return false;
  // Read only once the namespace agrees, so a mismatch there saves this call.
  const com::BString baseName = dom::Get(node, &IXMLDOMNode::get_baseName);
  return !baseName.IsAbsent() && baseName.view() == localName_;
}

}  // namespace ostrel::names
