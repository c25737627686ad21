// The source tree of a transformation. libxslt always starts at a document
// node, so a node other than a document is copied, with the namespaces in
// scope at it, into a temporary document of which it is the content; then
// templates for "/" and for the node's own name both apply.
#pragma once

#include <libxml/tree.h>

#include "shared/libxml_owned.h"
#include "tree/xml_declaration.h"

namespace xmldom::xslt {

class TransformSource {
 public:
  explicit TransformSource(xmlNodePtr node);

  // Null when the copy could not be made (out of memory).
  xmlDocPtr doc() const noexcept { return doc_; }

 private:
  shared::OwnedDoc temporary_;
  xmlDocPtr doc_ = nullptr;
  // A source document's XML declaration node is not part of its content.
  core::ScopedDeclarationHider hidden_declaration_;
};

}  // namespace xmldom::xslt
