// SPDX-License-Identifier: MIT
// The mark of the namespace declarations that the DOM service adds on its
// own ("implicit", see the namespace model in tree/namespaces.h): set in
// xmlNs::_private, null for explicit ones.
#pragma once

#include <libxml/tree.h>

namespace xmldom::shared {

inline char implicit_namespace_mark = 0;

inline bool IsImplicit(const xmlNs* ns) noexcept { return ns->_private == &implicit_namespace_mark; }
inline void MarkImplicit(xmlNs* ns) noexcept { ns->_private = &implicit_namespace_mark; }
inline void MarkExplicit(xmlNs* ns) noexcept { ns->_private = nullptr; }

}  // namespace xmldom::shared
