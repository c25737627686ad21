#include "xslt/transform_source.h"

namespace xmldom::xslt {
namespace {

xmlDocPtr DocumentOf(xmlNodePtr node) noexcept {
  return node->type == XML_DOCUMENT_NODE || node->type == XML_HTML_DOCUMENT_NODE
             ? reinterpret_cast<xmlDocPtr>(node)
             : nullptr;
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

shared::OwnedDoc TemporaryDocument(xmlNodePtr node) {
  shared::OwnedDoc doc(xmlNewDoc(BAD_CAST "1.0"));
  if (!doc) return nullptr;
  if (node->doc != nullptr && node->doc->URL != nullptr) doc->URL = xmlStrdup(node->doc->URL);
  xmlNodePtr content = CopyAsContent(node, doc.get());
  if (content == nullptr)
    return node->type == XML_DOCUMENT_FRAG_NODE && node->children == nullptr ? std::move(doc) : nullptr;
  xmlAddChildList(reinterpret_cast<xmlNodePtr>(doc.get()), content);
  return doc;
}

}  // namespace

TransformSource::TransformSource(xmlNodePtr node)
    : temporary_(DocumentOf(node) != nullptr ? nullptr : TemporaryDocument(node)),
      doc_(DocumentOf(node) != nullptr ? DocumentOf(node) : temporary_.get()),
      hidden_declaration_(DocumentOf(node)) {}

}  // namespace xmldom::xslt
