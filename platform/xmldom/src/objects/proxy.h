// SPDX-License-Identifier: MIT
// Proxies: the COM object of each libxml2 node handed out, kept in
// node->_private (an IXMLDOMNode*) under the lifetime model of
// tree/lifetime.h.
#pragma once

#include <libxml/tree.h>

#include "objects/failure.h"
#include "ostrel/xmldom/interfaces.h"

namespace xmldom::objects {

class DeclarationAttribute;

// Private interface identifiers. Their QueryInterface answers are borrowed
// pointers (no reference added), valid while the caller holds the object:
// kNodeHandleIid gives the address of the object's xmlNodePtr,
// kDeclarationIid the DeclarationAttribute. (kChildLookupIid, the library's
// typed lookups, is in internal/xmldom/child_lookup.h, beside the interface.)
constexpr IID kNodeHandleIid{0x6f1d0e52, 0x4c1a, 0x4b8e, {0x9a, 0x11, 0x5e, 0x2b, 0x7d, 0x90, 0x13, 0x01}};
constexpr IID kDeclarationIid{0x6f1d0e52, 0x4c1a, 0x4b8e, {0x9a, 0x11, 0x5e, 0x2b, 0x7d, 0x90, 0x13, 0x02}};

// The proxy of `node` with one new reference (created when it has none).
// Null for node kinds the DOM does not expose. Throws std::bad_alloc.
IXMLDOMNode* Wrap(xmlNodePtr node);

// *out = the proxy of `node`; S_FALSE with null when `node` is null.
HRESULT ReturnNode(xmlNodePtr node, IXMLDOMNode** out);

// The same for an out-parameter of a typed interface `node` is known to have.
template <class T>
HRESULT ReturnTyped(xmlNodePtr node, T** out) {
  IXMLDOMNode* wrapped = node != nullptr ? Wrap(node) : nullptr;
  *out = static_cast<T*>(wrapped);
  return wrapped != nullptr ? S_OK : S_FALSE;
}

// The libxml2 node behind one of our node objects; null for anything else
// (declaration attributes, foreign objects, null).
xmlNodePtr NodeOf(com::IUnknown* object) noexcept;
DeclarationAttribute* DeclarationOf(com::IUnknown* object) noexcept;

// Called by a proxy that is going away (after it cleared node->_private).
void ProxyGone(xmlNodePtr node) noexcept;

}  // namespace xmldom::objects
