// SPDX-License-Identifier: MIT
#include "io/node_writer.h"

#include <libxml/parserInternals.h>
#include <libxml/xmlstring.h>

#include <new>
#include <string>

#include "io/declaration_pseudo_attributes.h"
#include "io/inherited_namespaces.h"
#include "io/internal_subset_writer.h"
#include "shared/libxml_owned.h"
#include "tree/xml_declaration.h"

namespace xmldom::io {
namespace {

// Writes a document or a single node into a libxml2 save context and reports the outcome as an
// HRESULT. WriteNode sends a document through WriteDocument, which passes each child to
// WriteSubtree, and sends other nodes to WriteSubtree directly. There a node is written as a
// rewritten XML declaration, as document type markup made here, or from the tree itself under
// temporary namespace and indentation guards. The public functions are noexcept and turn
// std::bad_alloc into E_OUTOFMEMORY.
com::HRESULT Saved(xmlSaveCtxtPtr save, xmlNodePtr node) {
  return xmlSaveTree(save, node) < 0 ? com::E_FAIL : com::S_OK;
}

// A stand-in processing instruction carries the rewritten declaration, so it
// passes through the same escaping and encoding as every other node.
com::HRESULT WriteDeclarationWithoutEncoding(xmlSaveCtxtPtr save, const xmlNode* declaration) {
  const char* content =
      declaration->content != nullptr ? reinterpret_cast<const char*>(declaration->content) : "";
  const std::string rewritten = WithoutEncodingUnlessUtf16(content);
  const shared::OwnedNode stand_in(
      xmlNewDocPI(nullptr, BAD_CAST tree::kDeclarationTarget, BAD_CAST rewritten.c_str()));
  return stand_in ? Saved(save, stand_in.get()) : com::E_OUTOFMEMORY;
}

// Markup of our own goes out as a text node that libxml2 writes unescaped
// (its "noenc" name), so it is encoded like everything else: a character the
// encoding cannot hold becomes a character reference.
com::HRESULT WriteOwnMarkup(xmlSaveCtxtPtr save, const std::string& markup) {
  const shared::OwnedNode text(xmlNewText(BAD_CAST markup.c_str()));
  if (!text) return com::E_OUTOFMEMORY;
  // libxml2 recognises this name by its address, so the shared constant itself is assigned, not a
  // copy of its text.
  text->name = xmlStringTextNoenc;
  return Saved(save, text.get());
}

com::HRESULT WriteSubtree(xmlSaveCtxtPtr save, xmlNodePtr node, DeclarationForm form, Layout layout) {
  // With another form the declaration falls through and is written as it stands in the tree.
  if (tree::HasDeclarationTarget(node) && form == DeclarationForm::WithoutEncoding) {
    return WriteDeclarationWithoutEncoding(save, node);
  }
  if (node->type == XML_DTD_NODE)
    return WriteOwnMarkup(save, DocumentTypeMarkup(*reinterpret_cast<xmlDtd*>(node)));
  // Both guards are named locals because their changes must last until the write below returns.
  const ScopedInheritedDeclarations inherited(node);
  if (!inherited.ok()) return com::E_OUTOFMEMORY;
  // The node counts as depth 0 wherever it sits in its tree: its children get two spaces and its
  // end tag none.
  const ScopedIndentation indentation(node, 0, layout);
  return Saved(save, node);
}

// Goes child by child so that each can take its own path in WriteSubtree. The two line-end nodes
// are made once and written repeatedly. A document without children writes nothing and succeeds.
com::HRESULT WriteDocument(xmlSaveCtxtPtr save, xmlNodePtr doc, DeclarationForm form,
                           const char* after_declaration, Layout layout) {
  const shared::OwnedNode newline(xmlNewText(BAD_CAST "\n"));
  const shared::OwnedNode declaration_end(xmlNewText(BAD_CAST after_declaration));
  if (!newline || !declaration_end) return com::E_OUTOFMEMORY;
  for (xmlNodePtr child = doc->children; child != nullptr; child = child->next) {
    com::HRESULT hr = WriteSubtree(save, child, form, layout);
    // The last child gets a line end too, so the output of a document ends with one.
    if (com::SUCCEEDED(hr))
      hr = Saved(save, tree::IsXmlDeclaration(child) ? declaration_end.get() : newline.get());
    // Stops at the first failure; what earlier children wrote is not taken back.
    if (com::FAILED(hr)) return hr;
  }
  return com::S_OK;
}

}  // namespace

// Unlike WriteNode, this copies no declarations from ancestors and gives XML declarations and
// document types no special form, so prefixes declared higher up must already stand in the output
// around it.
com::HRESULT WriteInPlace(xmlSaveCtxtPtr save, xmlNodePtr node, int depth, Layout layout) noexcept {
  try {
    const ScopedIndentation indentation(node, depth, layout);
    return Saved(save, node);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

com::HRESULT WriteMarkup(xmlSaveCtxtPtr save, const std::string& markup) noexcept {
  try {
    return WriteOwnMarkup(save, markup);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

com::HRESULT WriteNode(xmlSaveCtxtPtr save, xmlNodePtr node, DeclarationForm form,
                       const char* after_declaration, Layout layout) noexcept {
  try {
    // The type is read without a check, so the node must not be null.
    if (node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE) {
      return WriteDocument(save, node, form, after_declaration, layout);
    }
    return WriteSubtree(save, node, form, layout);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

}  // namespace xmldom::io
