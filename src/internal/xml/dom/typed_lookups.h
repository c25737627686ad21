// SPDX-License-Identifier: MIT
// The DOM service's typed child lookups (internal/xmldom/child_lookup.h) at
// the library's side of the boundary: narrow names in, nodes out.
//
// Each answers what the matching query of node/child_query.h would select,
// or nothing (std::nullopt) when the service leaves the lookup to that query
// (a name that is not a simple XML name, text that does not convert, an
// object of another DOM implementation, an empty pointer): the caller then
// asks with the query, which gives every result, message and error it always
// gave. A failure of the lookup itself raises com::_com_error as dom::Call
// does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ostrel/xmldom.h"

namespace ostrel::dom {

// The element child at the 0-based `index` among those in `namespaceURI`
// named `name` (an empty pointer when there is none): `name[position() = k]`.
std::optional<xmldom::IXMLDOMNodePtr> ElementAt(const xmldom::IXMLDOMNodePtr& parent,
                                                std::string_view namespaceURI, std::string_view name,
                                                int index);
// How many such element children there are: the length of `name`'s selection.
std::optional<std::int32_t> ElementCount(const xmldom::IXMLDOMNodePtr& parent, std::string_view namespaceURI,
                                         std::string_view name);
// The attribute in `namespaceURI` named `name`: `@name`.
std::optional<xmldom::IXMLDOMNodePtr> AttributeNamed(const xmldom::IXMLDOMNodePtr& element,
                                                     std::string_view namespaceURI, std::string_view name);
// The first following sibling of `node` that is an element in `namespaceURI`
// whose base name is `localName`, as a walk over nextSibling finds it.
std::optional<xmldom::IXMLDOMNodePtr> NextElement(const xmldom::IXMLDOMNodePtr& node,
                                                  std::string_view namespaceURI, std::string_view localName);

// A text looked up, in the process code page; `found` false when there is
// no such node.
struct FoundText {
  bool found = false;
  std::string text;
};

// The text of what ElementAt and AttributeNamed find, without the node
// handed out. Where the process code page is UTF-8 and the names are ASCII,
// names and text cross the boundary as they are (no UTF-16 on the way).
std::optional<FoundText> TextOfElementAt(const xmldom::IXMLDOMNodePtr& parent, std::string_view namespaceURI,
                                         std::string_view name, int index);
std::optional<FoundText> TextOfAttribute(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                                         std::string_view name);

// Whether the element has the attribute AttributeNamed finds, without the
// node; nothing when the service leaves it to the attribute map (a node
// that is no element, a name that is not ASCII, a code page other than
// UTF-8).
std::optional<bool> HasAttributeNamed(const xmldom::IXMLDOMNodePtr& element, std::string_view namespaceURI,
                                      std::string_view name);

// The nodeName of the first attribute whose value is `value` on `node` or
// the nearest element above it that has one, as walking up through the
// attribute maps finds it (IChildLookup::attributeNameWithValue); an absent
// string when none has.
std::optional<com::BString> AttributeNameWithValue(const xmldom::IXMLDOMNodePtr& node,
                                                   const com::BString& value);
// The same for a narrow value, with the name in the process code page
// (`found` false when none has): nothing when the service leaves it to the
// UTF-16 form (a value that is not ASCII, a code page other than UTF-8).
std::optional<FoundText> AttributeNameWithValue(const xmldom::IXMLDOMNodePtr& node, std::string_view value);

}  // namespace ostrel::dom
