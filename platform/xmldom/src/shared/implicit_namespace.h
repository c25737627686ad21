// Marks the namespace declarations that the DOM service adds on its own.
//
// A node keeps the namespace it was created with; where that namespace is not
// declared in scope (after a create, move or clone) the service stores a
// declaration in the element's nsDef and marks it implicit through the
// xmlNs::_private field. Implicit declarations are hidden from the attribute
// map and show only in serialised output. Parsed declarations and those set
// through setAttribute("xmlns...") are explicit (_private null).
#pragma once

#include <libxml/tree.h>

namespace xmldom::detail {

inline char implicit_namespace_mark = 0;

inline bool IsImplicit(const xmlNs* ns) noexcept { return ns->_private == &implicit_namespace_mark; }
inline void MarkImplicit(xmlNs* ns) noexcept { ns->_private = &implicit_namespace_mark; }
inline void MarkExplicit(xmlNs* ns) noexcept { ns->_private = nullptr; }

}  // namespace xmldom::detail
