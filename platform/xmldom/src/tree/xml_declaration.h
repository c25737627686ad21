// SPDX-License-Identifier: MIT
// The XML declaration of a document, as the DOM service keeps it.
//
// A processing instruction with the target "xml" that is the first child of
// a document is its XML declaration; its content is the pseudo-attributes as
// written (version, encoding, standalone). A parsed document that had a
// declaration gets such a node (io/declaration_source.h), one without has
// none, and nothing may be placed before it or put it anywhere else
// (objects/node_tree.cpp). Its encoding pseudo-attribute is the encoding
// `save` writes, UTF-8 when it names none; the `xml` property writes it
// without that pseudo-attribute unless it names UTF-16 (io/node_writer.h);
// libxml2's own declaration is never written, so no output carries two. It
// is not a node in XPath, XSLT or schema terms, so those engines run with it
// unlinked (ScopedDeclarationHider).
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlstring.h>

namespace xmldom::tree {

inline constexpr char kDeclarationTarget[] = "xml";

// True for a processing instruction with the declaration's target "xml",
// wherever it is.
inline bool HasDeclarationTarget(const xmlNode* node) noexcept {
  return node->type == XML_PI_NODE && xmlStrEqual(node->name, BAD_CAST kDeclarationTarget);
}

// True for the XML declaration: such a processing instruction that is the
// first child of a document.
inline bool IsXmlDeclaration(const xmlNode* node) noexcept {
  const xmlNode* parent = node->parent;
  return HasDeclarationTarget(node) && parent != nullptr && parent->type == XML_DOCUMENT_NODE &&
         parent->children == node;
}

// The declaration node of `doc` (null: none, or no document).
xmlNodePtr FindDeclarationNode(const xmlDoc* doc) noexcept;

// Unlinks the declaration node of `doc` (if any) for the guard's lifetime and
// puts it back at the front afterwards.
class ScopedDeclarationHider {
 public:
  explicit ScopedDeclarationHider(xmlDocPtr doc) noexcept;
  ~ScopedDeclarationHider();
  ScopedDeclarationHider(const ScopedDeclarationHider&) = delete;
  ScopedDeclarationHider& operator=(const ScopedDeclarationHider&) = delete;

 private:
  xmlDocPtr m_doc;
  xmlNodePtr m_declaration;
};

}  // namespace xmldom::tree
