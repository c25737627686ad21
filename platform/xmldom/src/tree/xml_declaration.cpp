#include "tree/xml_declaration.h"

#include <libxml/xmlstring.h>

namespace xmldom::core {
namespace {

// Links `node` as the first child of `doc` without any of xmlAddPrevSibling's
// merging or re-parenting side effects.
void LinkAsFirstChild(xmlDocPtr doc, xmlNodePtr node) noexcept {
  xmlNodePtr first = doc->children;
  node->parent = reinterpret_cast<xmlNodePtr>(doc);
  node->prev = nullptr;
  node->next = first;
  if (first != nullptr) first->prev = node;
  doc->children = node;
  if (doc->last == nullptr) doc->last = node;
}

}  // namespace

xmlNodePtr FindDeclarationNode(xmlDocPtr doc) noexcept {
  if (doc == nullptr) return nullptr;
  xmlNodePtr first = doc->children;
  if (first == nullptr || first->type != XML_PI_NODE) return nullptr;
  return xmlStrEqual(first->name, BAD_CAST "xml") ? first : nullptr;
}

ScopedDeclarationHider::ScopedDeclarationHider(xmlDocPtr doc) noexcept
    : doc_(doc), declaration_(FindDeclarationNode(doc)) {
  if (declaration_ != nullptr) xmlUnlinkNode(declaration_);
}

ScopedDeclarationHider::~ScopedDeclarationHider() {
  if (declaration_ != nullptr) LinkAsFirstChild(doc_, declaration_);
}

}  // namespace xmldom::core
