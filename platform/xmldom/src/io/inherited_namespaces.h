// SPDX-License-Identifier: MIT
// Namespace fixup for a subtree written on its own: the declarations its nodes
// use that sit on ancestors outside it are copied onto its top element for the
// guard's lifetime and removed again, so the tree is left as it was.
#pragma once

#include <libxml/tree.h>

namespace xmldom::io {

class ScopedInheritedDeclarations {
 public:
  explicit ScopedInheritedDeclarations(xmlNodePtr top) noexcept;
  ~ScopedInheritedDeclarations();
  ScopedInheritedDeclarations(const ScopedInheritedDeclarations&) = delete;
  ScopedInheritedDeclarations& operator=(const ScopedInheritedDeclarations&) = delete;

  // False when the copies could not be allocated.
  bool ok() const noexcept { return m_ok; }

 private:
  xmlNodePtr m_top = nullptr;
  xmlNsPtr m_added = nullptr;  // our copies, linked in front of m_top->nsDef
  xmlNsPtr m_lastAdded = nullptr;
  bool m_ok = true;
};

}  // namespace xmldom::io
