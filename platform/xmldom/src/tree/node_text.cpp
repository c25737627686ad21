// SPDX-License-Identifier: MIT
#include "tree/node_text.h"

#include <libxml/entities.h>

#include <cstddef>
#include <new>
#include <stdexcept>
#include <string>

#include "shared/subtree_walk.h"
#include "shared/xml_chars.h"
#include "tree/lifetime.h"
#include "tree/namespaces.h"
#include "tree/tree_link.h"

namespace xmldom::tree {
namespace {

// Entity nesting is refused by the parser beyond a few levels; the bound
// guards against a tree built otherwise.
constexpr int kMaxEntityDepth = 64;

constexpr std::size_t kEntityExpansionAllowance = kEntityExpansionAllowanceMb * 1024 * 1024;

// Collects the text below nodes into `out`, counting what entity
// references add against the allowance.
class TextCollector {
 public:
  explicit TextCollector(std::string& out) noexcept : m_out(out) {}

  // A loop, not a recursion per level: a built tree can be nested deeper
  // than the stack allows. Only entity references recurse, to a bounded
  // depth. False once the references expand beyond the allowance.
  bool AppendSubtree(const xmlNode* top, int entity_depth) {
    for (const xmlNode* node = top; node != nullptr;
         node = shared::NextInSubtree<shared::Enter::kTextContainers>(node, top)) {
      if (node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) {
        if (!Append(shared::View(node->content), entity_depth)) return false;
      }
      if (node->type == XML_ENTITY_REF_NODE && !AppendEntity(node, entity_depth)) return false;
    }
    return true;
  }

 private:
  bool Append(std::string_view text, int entity_depth) {
    if (entity_depth > 0) {
      m_expanded += text.size();
      if (m_expanded > kEntityExpansionAllowance) return false;
    }
    m_out += text;
    return true;
  }

  // The replacement text of an entity reference: its declaration's parsed
  // content (a predefined entity has only its text).
  bool AppendEntity(const xmlNode* reference, int entity_depth) {
    const auto* entity = reinterpret_cast<const xmlEntity*>(reference->children);
    if (entity == nullptr || entity_depth >= kMaxEntityDepth) return true;
    if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
      return Append(shared::View(entity->content), entity_depth + 1);
    for (const xmlNode* c = entity->children; c != nullptr; c = c->next) {
      if (!AppendSubtree(c, entity_depth + 1)) return false;
    }
    return true;
  }

  std::string& m_out;
  std::size_t m_expanded = 0;
};

xmlNodePtr NewText(xmlDocPtr doc, std::string_view text) {
  xmlNodePtr node =
      xmlNewDocTextLen(doc, reinterpret_cast<const xmlChar*>(text.data()), static_cast<int>(text.size()));
  if (node == nullptr) throw std::bad_alloc();
  return node;
}

}  // namespace

bool AppendTextBelow(const xmlNode* node, std::string& out) {
  return TextCollector(out).AppendSubtree(node, 0);
}

const xmlChar* OnlyTextChild(const xmlNode* node) noexcept {
  const xmlNode* only = node->children;
  if (only == nullptr || only->next != nullptr) return nullptr;
  if (only->type != XML_TEXT_NODE && only->type != XML_CDATA_SECTION_NODE) return nullptr;
  return only->content != nullptr ? only->content : BAD_CAST "";
}

std::string AttributeValue(const xmlAttr* attribute) {
  if (const xmlChar* text = OnlyTextChild(reinterpret_cast<const xmlNode*>(attribute)))
    return std::string(shared::View(text));
  std::string value;
  // Only the parser puts references into values, and it bounds their
  // expansion: past the allowance is a value too large to build.
  TextCollector collector(value);
  for (const xmlNode* c = attribute->children; c != nullptr; c = c->next) {
    if (!collector.AppendSubtree(c, 0)) throw std::length_error("entity expansion beyond the allowance");
  }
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

}  // namespace xmldom::tree
