// SPDX-License-Identifier: MIT
// The namespace model of the DOM service, stated here once and kept by the
// functions below; parsing, serialisation, XPath, validation and XSLT all
// rely on it.
//
// Every element and attribute keeps the namespace (prefix and URI) it was
// created with; no operation changes either. Invariant: node->ns points to a
// declaration (nsDef) on the node itself or an ancestor in the same tree
// (document or detached subtree), and no nearer declaration of the same
// prefix shadows it; the xml prefix points to the document's XML namespace.
// A detached attribute's namespace is kept in the document's oldNs store. So
// libxml2's serialiser, XPath, schema validator and libxslt always see a
// namespace-well-formed tree.
//
// Declarations nobody asked for, added where a node's namespace is not in
// scope after a create, move or clone, are implicit: marked through
// xmlNs::_private (shared/implicit_namespace.h), hidden from the attribute
// map and shown only in serialised output. An element without namespace
// under an in-scope non-empty default declaration carries an implicit
// xmlns="". Parsed declarations and those set through setAttribute("xmlns")
// or setNamedItem are explicit; changing or removing one never changes a
// node's namespace (nodes that still need it get an implicit one).
#pragma once

#include <libxml/tree.h>

#include <string_view>

#include "ostrel/xmldom/namespace_uris.h"
#include "tree/failure.h"

namespace xmldom::tree {

// The nearest declaration of `prefix` (null: the default namespace) on
// `element` or its element ancestors; null when there is none.
xmlNsPtr NearestBinding(const xmlNode* element, const xmlChar* prefix) noexcept;

// A declaration of `prefix` (null: the default namespace) as `href` (null:
// empty), on no element yet. Throws std::bad_alloc when memory runs out
// (xmlNewNs itself would hand out one without its URI or prefix then).
xmlNsPtr NewDeclaration(const xmlChar* prefix, const xmlChar* href);

// The declaration of `prefix` on `element` itself, or null.
xmlNsPtr OwnDeclaration(const xmlNode* element, const xmlChar* prefix) noexcept;

// A (prefix, href) entry of the document's store for namespaces of detached
// attributes and the xml prefix (doc->oldNs, whose first entry is always the
// XML namespace).
xmlNsPtr StoreNamespace(xmlDocPtr doc, const xmlChar* prefix, const xmlChar* href);
xmlNsPtr XmlNamespace(xmlDocPtr doc);
bool IsStored(const xmlDoc* doc, const xmlNs* ns) noexcept;

// Restores the invariant for the subtree at `top` after it was placed,
// moved, removed or copied: every namespace pointer that is not in scope is
// re-pointed to a suitable in-scope declaration (same prefix and URI) or
// gets an implicit one. Prefixes and URIs never change.
void FixSubtree(xmlNodePtr top);

// The same for the descendants of `element` only (after a declaration on it
// was added or changed).
void FixDescendants(xmlNodePtr element);

// An attribute leaving its element: its namespace moves to the store.
void DetachAttributeNamespace(xmlAttrPtr attribute);

// An attribute about to join `element`: its namespace is bound in the
// element's scope (declaring implicitly when needed). Fails when the prefix
// is bound to another URI on the element itself or needed so by it.
HRESULT BindAttributeNamespace(xmlNodePtr element, xmlAttrPtr attribute);
// The same for a namespace given by its prefix and URI: *out the
// declaration an attribute of `element` in it points to.
HRESULT AttributeBinding(xmlNodePtr element, const xmlChar* prefix, const xmlChar* href, xmlNsPtr* out);
// Whether an attribute in that namespace can join `element`: false exactly
// where AttributeBinding fails.
bool CanBindAttribute(const xmlNode* element, const xmlChar* prefix, const xmlChar* href) noexcept;

// A declaration of `prefix` as `href` on `element` (explicit or implicit).
// An existing own declaration of the prefix with the same URI is reused
// (and made explicit when asked); one with another URI is re-bound, nodes
// below that still need the old URI getting implicit declarations of their
// own. Fails with E_INVALIDARG when the element or one of its attributes
// needs the prefix bound otherwise.
HRESULT Declare(xmlNodePtr element, const xmlChar* prefix, const xmlChar* href, bool make_explicit,
                xmlNsPtr* out);

// Takes an explicit declaration off the attribute map: it stays as an
// implicit one while a node still uses it, else it is freed.
void RemoveDeclaration(xmlNodePtr element, xmlNsPtr ns);

// Writes each declaration below the element `top` once, where it is in
// scope: a prefix that elements below declare, always to one URI, and that
// `top` does not bind, is declared on `top`; then every
// declaration below that repeats the binding in scope at its element's
// parent goes, its nodes pointing to that binding. A declaration of an
// element with a proxy (which a declaration object may stand for) stays. No
// node's prefix or URI changes. Throws std::bad_alloc with the tree
// namespace-well-formed.
void TidyDeclarations(xmlNodePtr top);

}  // namespace xmldom::tree
