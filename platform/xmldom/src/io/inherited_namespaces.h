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
  bool ok() const noexcept { return ok_; }

 private:
  xmlNodePtr top_ = nullptr;
  xmlNsPtr added_ = nullptr;  // our copies, linked in front of top_->nsDef
  xmlNsPtr last_added_ = nullptr;
  bool ok_ = true;
};

}  // namespace xmldom::io
