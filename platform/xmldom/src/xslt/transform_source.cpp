// SPDX-License-Identifier: MIT
#include "xslt/transform_source.h"

#include "shared/subtree_walk.h"

namespace xmldom::xslt {
namespace {

xmlDocPtr DocumentOf(xmlNodePtr node) noexcept {
  return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE
             ? reinterpret_cast<xmlDocPtr>(node)
             : nullptr;
}

// `node` is its document's element and everything the document holds but
// the XML declaration.
bool IsWholeDocument(const xmlNode* node) noexcept {
  if (node->type != XML_ELEMENT_NODE || node->doc == nullptr ||
      node->parent != reinterpret_cast<xmlNode*>(node->doc))
    return false;
  if (node->doc->intSubset != nullptr || node->doc->extSubset != nullptr) return false;
  for (const xmlNode* top = node->doc->children; top != nullptr; top = top->next) {
    if (top != node && !tree::IsXmlDeclaration(top)) return false;
  }
  return true;
}

// The document a transformation may run on as it is, or null when it needs a copy.
xmlDocPtr SharedSource(xmlNodePtr node, bool strips_space) noexcept {
  if (strips_space) return nullptr;
  if (xmlDocPtr doc = DocumentOf(node)) return doc;
  return IsWholeDocument(node) ? node->doc : nullptr;
}

// The node's content as the temporary document's children. xmlDocCopyNode
// declares on the copy the namespaces it uses from outside the subtree.
// An attribute stands as its value, the only content it has.
xmlNodePtr CopyAsContent(xmlNodePtr node, xmlDocPtr target) {
  switch (node->type) {
    case XML_ATTRIBUTE_NODE: {
      shared::XmlMallocated<xmlChar> value(xmlNodeGetContent(node));
      return xmlNewDocText(target, value ? value.get() : BAD_CAST "");
    }
    case XML_DOCUMENT_FRAG_NODE:
      return xmlDocCopyNodeList(target, node->children);
    default:
      return xmlDocCopyNode(node, target, 1);
  }
}

// A whole document, DTD and IDs included, without its XML declaration node.
shared::OwnedDoc DocumentCopy(xmlDocPtr source) {
  shared::OwnedDoc copy(xmlCopyDoc(source, 1));
  if (!copy) return nullptr;
  if (xmlNodePtr declaration = tree::FindDeclarationNode(copy.get())) {
    xmlUnlinkNode(declaration);
    xmlFreeNode(declaration);
  }
  return copy;
}

shared::OwnedDoc TemporaryDocument(xmlNodePtr node) {
  if (xmlDocPtr source = DocumentOf(node)) return DocumentCopy(source);
  shared::OwnedDoc doc(xmlNewDoc(BAD_CAST "1.0"));
  if (!doc) return nullptr;
  if (node->doc != nullptr && node->doc->URL != nullptr) doc->URL = xmlStrdup(node->doc->URL);
  xmlNodePtr content = CopyAsContent(node, doc.get());
  if (content == nullptr)
    return node->type == XML_DOCUMENT_FRAG_NODE && node->children == nullptr ? std::move(doc) : nullptr;
  xmlAddChildList(reinterpret_cast<xmlNodePtr>(doc.get()), content);
  return doc;
}

// Takes off the document-order numbers libxslt left in the elements'
// content (xmlXPathOrderDocElems): elements keep no content of their own.
void ForgetDocumentOrder(xmlDocPtr doc) noexcept {
  xmlNodePtr top = reinterpret_cast<xmlNodePtr>(doc);
  for (xmlNodePtr node = top; node != nullptr;
       node = shared::NextInSubtree<shared::Enter::kTextContainers>(node, top)) {
    if (node->type == XML_ELEMENT_NODE) node->content = nullptr;
  }
}

}  // namespace

TransformSource::TransformSource(xmlNodePtr node, bool stylesheet_strips_space)
    : m_temporary(SharedSource(node, stylesheet_strips_space) != nullptr ? nullptr : TemporaryDocument(node)),
      m_doc(m_temporary ? m_temporary.get() : SharedSource(node, stylesheet_strips_space)),
      m_hiddenDeclaration(m_temporary ? nullptr : m_doc) {}

TransformSource::~TransformSource() {
  if (!m_temporary && m_doc != nullptr) ForgetDocumentOrder(m_doc);
}

}  // namespace xmldom::xslt
