// SPDX-License-Identifier: MIT
#include "internal/xml/node/child_query.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <utility>

#include "internal/xml/dom/call.h"
#include "ostrel/com/per_thread.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/dom/wide_cache.h"

namespace ostrel::queries {
namespace {

using xmldom::IXMLDOMNode;

// "name" or "xml-ostrel:name", after `lead` ("" or "@"), with room for
// `reserve` more characters.
std::string QualifiedStep(std::string_view lead, std::string_view namespaceURI, std::string_view name,
                          std::size_t reserve = 0) {
  std::string text;
  // The sum counts prefix and colon even when they are not written, so the appends need no second
  // allocation. For "@", a namespace and "id" it is 1 + 10 + 1 + 2 = 14, the length of
  // "@xml-ostrel:id".
  text.reserve(lead.size() + kBoundPrefix.size() + 1 + name.size() + reserve);
  text += lead;
  // The text records only that there is a namespace, not which one. Two URIs with the same name
  // give the same text, so the URI has to go along to the selection call.
  if (!namespaceURI.empty()) {
    text += kBoundPrefix;
    text += ':';
  }
  text += name;
  return text;
}

// Converted on the first call and then shared by all threads; the language makes the
// initialization of a local static thread-safe.
const com::BString& BoundPrefix() {
  static const com::BString prefix(dom::Wide(kBoundPrefix));
  return prefix;
}

}  // namespace

// The query owns its text but holds only a view of `namespaceURI`, so the caller's string must
// outlive the query. The same goes for the other two factories.
ChildQuery ChildQuery::Elements(std::string_view namespaceURI, std::string_view name) {
  return {QualifiedStep("", namespaceURI, name), namespaceURI};
}

ChildQuery ChildQuery::ElementAt(std::string_view namespaceURI, std::string_view name, int index) {
  constexpr std::string_view kOpen = "[position() = ";
  // Widened so that the largest index still gives its true position.
  const std::int64_t position = std::int64_t{index} + 1;
  // digits10 is 18, while the largest 64-bit value has 19 digits; the second extra place is for a
  // sign. Every value therefore fits, and the error code of to_chars needs no check.
  std::array<char, std::numeric_limits<std::int64_t>::digits10 + 2> digits{};
  const auto end = std::to_chars(digits.begin(), digits.end(), position).ptr;
  // The final 1 is for the closing bracket. Index 0 of "item" gives "item[position() = 1]".
  std::string text = QualifiedStep("", namespaceURI, name, kOpen.size() + digits.size() + 1);
  text += kOpen;
  text.append(digits.begin(), end);
  text += ']';
  return {std::move(text), namespaceURI};
}

ChildQuery ChildQuery::Attribute(std::string_view namespaceURI, std::string_view name) {
  return {QualifiedStep("@", namespaceURI, name), namespaceURI};
}

// Generated code runs the same few queries, with the same prefix bound to
// the same few URIs, call after call: each string is converted once.
xmldom::IXMLDOMNodePtr ChildQuery::SelectFirst(const xmldom::IXMLDOMNodePtr& context) const {
  // Texts and URIs use separate caches, so converting the URI below does not touch the cache that
  // `text` refers into. The tag types are local to this function; those in SelectAll are different
  // types despite the same spelling.
  dom::WideCache& texts = com::PerThread<dom::WideCache, struct TextsSite>();
  const com::BString& text = texts.Convert(m_text);
  if (m_namespaceURI.empty()) return dom::Get(context, &IXMLDOMNode::selectSingleNode, text);
  dom::WideCache& uris = com::PerThread<dom::WideCache, struct UrisSite>();
  return dom::Get(context, &IXMLDOMNode::selectSingleNodeNS, text, BoundPrefix(),
                  uris.Convert(m_namespaceURI));
}

xmldom::IXMLDOMNodeListPtr ChildQuery::SelectAll(const xmldom::IXMLDOMNodePtr& context) const {
  dom::WideCache& texts = com::PerThread<dom::WideCache, struct TextsSite>();
  const com::BString& text = texts.Convert(m_text);
  dom::WideCache& uris = com::PerThread<dom::WideCache, struct UrisSite>();
  xmldom::IXMLDOMNodeListPtr matches =
      m_namespaceURI.empty()
          ? dom::Get(context, &IXMLDOMNode::selectNodes, text)
          : dom::Get(context, &IXMLDOMNode::selectNodesNS, text, BoundPrefix(), uris.Convert(m_namespaceURI));
  // This tests the list pointer, not the number of matches: a list of length zero passes.
  dom::Require(matches);
  return matches;
}

}  // namespace ostrel::queries
