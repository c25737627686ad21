// The namespace model of the node layer.
//
// Every element and attribute keeps the namespace (prefix and URI) it was
// created with. Invariant: node->ns points to a declaration (nsDef) on the
// node itself or an ancestor in the same tree, and no nearer declaration of
// the same prefix shadows it; the xml prefix points to the document's XML
// namespace. A detached attribute's namespace is kept in the document's
// oldNs store. Declarations nobody asked for are implicit (hidden from the
// attribute map, shown in serialised output). An element without namespace
// under an in-scope non-empty default declaration carries an implicit
// xmlns="".
#pragma once

#include <libxml/tree.h>

#include "tree/failure.h"

namespace xmldom::core {

// The nearest declaration of `prefix` (null: the default namespace) on
// `element` or its element ancestors; null when there is none.
xmlNsPtr NearestBinding(const xmlNode* element, const xmlChar* prefix) noexcept;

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

}  // namespace xmldom::core
