#include "core/node_text.h"

#include <libxml/entities.h>

#include <new>
#include <string>

#include "core/lifetime.h"
#include "core/namespaces.h"
#include "core/text.h"
#include "core/tree_link.h"

namespace xmldom::core {
namespace {

void AppendChildrenText(const xmlNode* first, std::string& out, int depth);

void AppendNodeText(const xmlNode* node, std::string& out, int depth) {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      out += View(node->content);
      break;
    case XML_ELEMENT_NODE:
    case XML_DOCUMENT_FRAG_NODE:
      AppendChildrenText(node->children, out, depth);
      break;
    case XML_ENTITY_REF_NODE: {
      // children points to the entity declaration, whose children are the
      // parsed replacement (a predefined entity has only its text). Entity
      // loops are refused by the parser; the depth bound guards against a
      // tree built otherwise.
      const auto* entity = reinterpret_cast<const xmlEntity*>(node->children);
      if (entity == nullptr || depth >= 64) break;
      if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
        out += View(entity->content);
      } else {
        AppendChildrenText(entity->children, out, depth + 1);
      }
      break;
    }
    default:
      break;
  }
}

void AppendChildrenText(const xmlNode* first, std::string& out, int depth) {
  for (const xmlNode* c = first; c != nullptr; c = c->next) AppendNodeText(c, out, depth);
}

xmlNodePtr NewText(xmlDocPtr doc, std::string_view text) {
  xmlNodePtr node =
      xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
  if (node == nullptr) throw std::bad_alloc();
  return node;
}

}  // namespace

void AppendTextBelow(const xmlNode* node, std::string& out) {
  if (node->type == XML_DOCUMENT_NODE) {
    AppendChildrenText(node->children, out, 0);
    return;
  }
  AppendNodeText(node, out, 0);
}

std::string AttributeValue(const xmlAttr* attribute) {
  const xmlNode* only = attribute->children;
  if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE)
    return std::string(View(only->content));
  std::string value;
  AppendChildrenText(attribute->children, value, 0);
  return value;
}

void SetAttributeValue(xmlAttrPtr attribute, std::string_view value) {
  xmlNodePtr text = NewText(attribute->doc, value);
  // Old text children someone holds stay alive, detached.
  xmlNodePtr child = attribute->children;
  while (child != nullptr) {
    xmlNodePtr next = child->next;
    UnlinkAndDiscard(child);
    child = next;
  }
  LinkChild(reinterpret_cast<xmlNodePtr>(attribute), text, nullptr);
}

void ReplaceContentWithText(xmlNodePtr parent, std::string_view text) {
  xmlNodePtr replacement = text.empty() ? nullptr : NewText(parent->doc, text);
  xmlNodePtr child = parent->children;
  while (child != nullptr) {
    xmlNodePtr next = child->next;
    if (!UnlinkAndDiscard(child)) FixSubtree(child);
    child = next;
  }
  if (replacement != nullptr) LinkChild(parent, replacement, nullptr);
}

}  // namespace xmldom::core
