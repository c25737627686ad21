// SPDX-License-Identifier: MIT
// The XPath queries that stand for the library's lookups of children by name
// (the DOM service answers the same lookups typed, dom/typed_lookups.h, and
// leaves to these the ones it does not; their text also names what a failed
// lookup did not find):
//
//   name                   xml-ostrel:name                    (element children)
//   name[position() = k]   xml-ostrel:name[position() = k]    (the k-th such child)
//   @name                  @xml-ostrel:name                   (an attribute)
//
// The name goes in unchanged. The prefixed forms are used for a non-empty
// namespace URI; the prefix is bound to that URI for the one selection call
// only, through the DOM service's selectNodesNS/selectSingleNodeNS, ahead of
// any other binding, and no document property changes.
//
// Why "xml-ostrel": the namespaces recommendation reserves every prefix that
// begins with the letters x, m, l for its own use, so no conforming document
// or caller-written query declares it; and even where one did, the per-call
// binding comes first, so it cannot change what these queries select. The
// only text a caller contributes is the name, where a prefix cannot take
// effect (a name with a ":" makes the prefixed form invalid XPath).
#pragma once

#include <string>
#include <string_view>

#include "ostrel/xmldom.h"

namespace ostrel::queries {

inline constexpr std::string_view kBoundPrefix = "xml-ostrel";

class ChildQuery {
 public:
  static ChildQuery Elements(std::string_view namespaceURI, std::string_view name);
  // `index` is 0-based; the query holds the 1-based XPath position.
  static ChildQuery ElementAt(std::string_view namespaceURI, std::string_view name, int index);
  static ChildQuery Attribute(std::string_view namespaceURI, std::string_view name);

  const std::string& Text() const noexcept { return m_text; }

  // selectSingleNode (or its namespace-binding form) with `context` as the
  // context node: the first match or an empty pointer.
  xmldom::IXMLDOMNodePtr SelectFirst(const xmldom::IXMLDOMNodePtr& context) const;
  // selectNodes (or its namespace-binding form); never empty: an empty list
  // raises E_POINTER.
  xmldom::IXMLDOMNodeListPtr SelectAll(const xmldom::IXMLDOMNodePtr& context) const;

 private:
  ChildQuery(std::string text, std::string_view namespaceURI)
      : m_text(std::move(text)), m_namespaceURI(namespaceURI) {}

  std::string m_text;
  std::string_view m_namespaceURI;
};

}  // namespace ostrel::queries
