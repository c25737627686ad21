// SPDX-License-Identifier: MIT
// The source tree of a transformation. libxslt always starts at a document
// node. A document is its own source, and so is the document of its element
// when that element is all the document holds (no other top-level node, no
// DTD whose IDs or entities the stylesheet could see): then templates for "/"
// and for the element's name see what a copy would show them. Any other node
// is copied, with the namespaces in scope at it, into a temporary document of
// which it is the content.
//
// libxslt changes the tree it runs on: xsl:strip-space removes text nodes
// (which may be held), and it numbers the elements in document order in
// their content field for its sorting, which would order a later XPath
// selection wrongly once the tree changed. So a stylesheet that strips space
// always gets a copy, and a document of the caller's has the numbers taken
// off again afterwards.
#pragma once

#include <libxml/tree.h>

#include "shared/libxml_owned.h"
#include "tree/xml_declaration.h"

namespace xmldom::xslt {

class TransformSource {
 public:
  TransformSource(xmlNodePtr node, bool stylesheet_strips_space);
  ~TransformSource();
  TransformSource(const TransformSource&) = delete;
  TransformSource& operator=(const TransformSource&) = delete;

  // Null when the copy could not be made (out of memory).
  xmlDocPtr doc() const noexcept { return m_doc; }

 private:
  shared::OwnedDoc m_temporary;
  xmlDocPtr m_doc = nullptr;
  // A source document's XML declaration node is not part of its content.
  tree::ScopedDeclarationHider m_hiddenDeclaration;
};

}  // namespace xmldom::xslt
