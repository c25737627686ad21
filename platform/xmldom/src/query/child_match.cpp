// SPDX-License-Identifier: MIT
#include "query/child_match.h"

#include <cstdint>
#include <cstring>

namespace xmldom::query {
namespace {

bool NameEquals(const xmlChar* name, std::string_view expected) noexcept {
  if (name == nullptr) return false;
  const char* text = reinterpret_cast<const char*>(name);
  // The view need not end in a zero, so its size bounds the comparison. The last test rejects
  // longer names: "item" against "items" agrees for four bytes, but text[4] is 's'.
  return std::strncmp(text, expected.data(), expected.size()) == 0 && text[expected.size()] == '\0';
}

bool NamespaceMatches(const xmlNs* ns, const NameTest& test) noexcept {
  if (!test.uri) return ns == nullptr;
  // URIs are compared, not prefixes, so a document may bind another prefix to the same URI.
  return ns != nullptr && NameEquals(ns->href, *test.uri);
}

template <xmlNodePtr xmlNode::*Step>
xmlNodePtr FindMatch(xmlNodePtr from, const NameTest& test, std::uint64_t& examined) noexcept {
  // `from` is itself tested, so continuing after a match means passing its sibling.
  for (xmlNodePtr node = from; node != nullptr; node = node->*Step) {
    ++examined;
    if (ElementMatches(node, test)) return node;
  }
  return nullptr;
}

}  // namespace

bool ElementMatches(const xmlNode* node, const NameTest& test) noexcept {
  // The type test must come first: other node kinds, such as a DTD, are different structs without
  // `ns` at that place.
  return node->type == XML_ELEMENT_NODE && NameEquals(node->name, test.localName) &&
         NamespaceMatches(node->ns, test);
}

bool AttributeMatches(const xmlAttr* attribute, const NameTest& test) noexcept {
  return NameEquals(attribute->name, test.localName) && NamespaceMatches(attribute->ns, test);
}

xmlNodePtr FirstChild(const xmlNode* context) noexcept {
  switch (context->type) {
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_NODE:
    case XML_HTML_DOCUMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
      return context->children;
    default:
      // An entity reference, for one, has a `children` pointer that leads to the entity's
      // declaration.
      return nullptr;
  }
}

xmlNodePtr NextMatch(xmlNodePtr from, const NameTest& test, std::uint64_t& examined) noexcept {
  return FindMatch<&xmlNode::next>(from, test, examined);
}

xmlNodePtr PreviousMatch(xmlNodePtr from, const NameTest& test, std::uint64_t& examined) noexcept {
  // Walking backwards, this yields the match nearest to `from`, not the first in document order.
  return FindMatch<&xmlNode::prev>(from, test, examined);
}

}  // namespace xmldom::query
