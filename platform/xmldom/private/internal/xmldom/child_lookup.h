// SPDX-License-Identifier: MIT
// A private interface between the DOM service and the library (not
// installed): the library's lookups of children by namespace URI, local name
// and position, asked as what they are instead of as query text.
//
// Asked of a node object of the DOM service with kChildLookupIid,
// QueryInterface answers a borrowed pointer (no reference added) to the
// service's one lookup object, which lives as long as the service; other
// objects refuse the IID. Each lookup is answered by the walk that answers
// the library's query forms (`name`, `p:name`, `name[position() = k]`,
// `@name`, `@p:name`, the prefix bound to `namespace_uri` for the call), with
// the same nodes and the same positional cursors, so a caller gets what the
// query would select. Strings are UTF-16 like every DOM string; an empty
// namespace URI means no namespace.
//
// E_NOTIMPL, with no error information, means the lookup is not one of those
// forms (a local name that is not an XML name without colon, text that does
// not convert, a document whose SelectionNamespaces value is broken): only
// the query answers it, and the caller asks with the query. Other failures
// set the thread's error information, as a selection would, for
// IXMLDOMNode on the node the lookup was asked about.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ostrel/xmldom/interfaces.h"

namespace xmldom {

constexpr IID kChildLookupIid{0x6f1d0e52, 0x4c1a, 0x4b8e, {0x9a, 0x11, 0x5e, 0x2b, 0x7d, 0x90, 0x13, 0x03}};

class IChildLookup {
 public:
  // The element child of `parent` at the 1-based `position` among those in
  // `namespace_uri` named `local_name` (`name[position() = k]`): S_OK, or
  // S_FALSE with null when there is none.
  virtual HRESULT elementAt(IXMLDOMNode* parent, const BString& namespace_uri, const BString& local_name,
                            std::int64_t position, IXMLDOMNode** out) = 0;
  // How many such element children `parent` has (`name`).
  virtual HRESULT countElements(IXMLDOMNode* parent, const BString& namespace_uri, const BString& local_name,
                                std::int32_t* out) = 0;
  // The first element among the following siblings of `node` in
  // `namespace_uri` whose base name is `local_name` (any text: a walk, not a
  // query), S_FALSE with null when there is none.
  virtual HRESULT nextElement(IXMLDOMNode* node, const BString& namespace_uri, const BString& local_name,
                              IXMLDOMNode** out) = 0;
  // The attribute of `element` in `namespace_uri` named `local_name`
  // (`@name`); S_FALSE with null when there is none.
  virtual HRESULT attribute(IXMLDOMNode* element, const BString& namespace_uri, const BString& local_name,
                            IXMLDOMNode** out) = 0;
  // elementAt and nextElement with the names in UTF-8, which must be ASCII
  // (others are E_NOTIMPL, no error information, for the forms above).
  virtual HRESULT elementAtUtf8(IXMLDOMNode* parent, std::string_view namespace_uri,
                                std::string_view local_name, std::int64_t position, IXMLDOMNode** out) = 0;
  virtual HRESULT nextElementUtf8(IXMLDOMNode* node, std::string_view namespace_uri,
                                  std::string_view local_name, IXMLDOMNode** out) = 0;
  // The text (as get_text gives it) of what elementAt and attribute find,
  // without handing the node out: S_FALSE with an absent text when there is
  // none. A text that cannot be read fails as get_text fails.
  virtual HRESULT textOfElementAt(IXMLDOMNode* parent, const BString& namespace_uri,
                                  const BString& local_name, std::int64_t position, BString* text) = 0;
  virtual HRESULT textOfAttribute(IXMLDOMNode* element, const BString& namespace_uri,
                                  const BString& local_name, BString* text) = 0;
  // The same two with the names and the text in UTF-8, for a caller whose
  // strings are UTF-8 already: S_FALSE with an empty text when there is no
  // such node. Names must be ASCII: one with another byte is answered
  // E_NOTIMPL (no error information) and is for the UTF-16 lookups above;
  // for ASCII names the answers are theirs (a NUL is E_NOTIMPL in both).
  virtual HRESULT textOfElementAtUtf8(IXMLDOMNode* parent, std::string_view namespace_uri,
                                      std::string_view local_name, std::int64_t position,
                                      std::string* text) = 0;
  virtual HRESULT textOfAttributeUtf8(IXMLDOMNode* element, std::string_view namespace_uri,
                                      std::string_view local_name, std::string* text) = 0;
  // Whether the element `element` has the attribute that textOfAttributeUtf8
  // finds (S_OK) or not (S_FALSE), without its text; whatever the document's
  // SelectionNamespaces value, since no query stands for it. E_NOTIMPL (no
  // error information) for a node that is no element of the service and for
  // names the UTF-8 lookups do not take.
  virtual HRESULT hasAttributeUtf8(IXMLDOMNode* element, std::string_view namespace_uri,
                                   std::string_view local_name) = 0;
  // The nodeName of the first attribute whose nodeValue is `value`, in
  // attribute-map order (ordinary attributes, then the explicit namespace
  // declarations), on `node` or, failing that, on the nearest element above
  // it that has one: what walking up through parentNode and reading each
  // element's attribute map finds. The walk starts only at an element (an
  // attribute's parentNode is absent) and stops at the first node that is
  // not one. S_FALSE with an absent name when nothing matches.
  virtual HRESULT attributeNameWithValue(IXMLDOMNode* node, const BString& value, BString* name) = 0;
  // The same with the value and the name in UTF-8: S_FALSE with an empty
  // name when nothing matches; a value that is not ASCII is E_NOTIMPL (no
  // error information), for the UTF-16 form above.
  virtual HRESULT attributeNameWithValueUtf8(IXMLDOMNode* node, std::string_view value,
                                             std::string* name) = 0;

 protected:
  ~IChildLookup() = default;
};

}  // namespace xmldom
