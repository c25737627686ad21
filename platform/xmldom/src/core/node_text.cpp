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

// Entity nesting is refused by the parser beyond a few levels; the bound
// guards against a tree built otherwise.
constexpr int kMaxEntityDepth = 64;

void AppendSubtreeText(const xmlNode* top, std::string& out, int entity_depth);

// The replacement text of an entity reference: its declaration's parsed
// content (a predefined entity has only its text).
void AppendEntityText(const xmlNode* reference, std::string& out, int entity_depth) {
  const auto* entity = reinterpret_cast<const xmlEntity*>(reference->children);
  if (entity == nullptr || entity_depth >= kMaxEntityDepth) return;
  if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY) {
    out += View(entity->content);
    return;
  }
  for (const xmlNode* c = entity->children; c != nullptr; c = c->next)
    AppendSubtreeText(c, out, entity_depth + 1);
}

// A loop, not a recursion per level: a built tree can be nested deeper than
// the stack allows. Only entity references recurse, to a bounded depth.
void AppendSubtreeText(const xmlNode* top, std::string& out, int entity_depth) {
  const xmlNode* node = top;
  while (true) {
    if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) out += View(node->content);
    if (node->type == XML_ENTITY_REF_NODE) AppendEntityText(node, out, entity_depth);
    const bool enter = node->children != nullptr &&
                       (node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_FRAG_NODE ||
                        node->type == XML_DOCUMENT_NODE);
    if (enter) {
      node = node->children;
      continue;
    }
    while (node != top && node->next == nullptr) node = node->parent;
    if (node == top) return;
    node = node->next;
  }
}

xmlNodePtr NewText(xmlDocPtr doc, std::string_view text) {
  xmlNodePtr node =
      xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
  if (node == nullptr) throw std::bad_alloc();
  return node;
}

}  // namespace

void AppendTextBelow(const xmlNode* node, std::string& out) { AppendSubtreeText(node, out, 0); }

std::string AttributeValue(const xmlAttr* attribute) {
  const xmlNode* only = attribute->children;
  if (only != nullptr && only->next == nullptr && only->type == XML_TEXT_NODE)
    return std::string(View(only->content));
  std::string value;
  for (const xmlNode* c = attribute->children; c != nullptr; c = c->next) AppendSubtreeText(c, value, 0);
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
