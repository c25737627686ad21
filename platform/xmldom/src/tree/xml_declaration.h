// The DOM service keeps a document's XML declaration as a processing
// instruction named "xml", first child of the document. It is not a node in
// XPath, XSLT or schema terms, so those engines run with it unlinked.
#pragma once

#include <libxml/tree.h>

namespace xmldom::core {

// The declaration node of `doc`, or null.
xmlNodePtr FindDeclarationNode(xmlDocPtr doc) noexcept;

// Unlinks the declaration node of `doc` (if any) for the guard's lifetime and
// puts it back at the front afterwards.
class ScopedDeclarationHider {
 public:
  explicit ScopedDeclarationHider(xmlDocPtr doc) noexcept;
  ~ScopedDeclarationHider();
  ScopedDeclarationHider(const ScopedDeclarationHider&) = delete;
  ScopedDeclarationHider& operator=(const ScopedDeclarationHider&) = delete;

 private:
  xmlDocPtr doc_;
  xmlNodePtr declaration_;
};

}  // namespace xmldom::core
