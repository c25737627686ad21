// SPDX-License-Identifier: MIT
#include "io/entity_amplification.h"

#include <libxml/entities.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "shared/subtree_walk.h"

namespace xmldom::io {
namespace {

// Works out how much text a document's entity references stand for without expanding them, and
// gives up once a limit is passed. ExpansionWithin feeds the document's top-level nodes to one
// ExpansionCounter, so the running total and the sizes already measured carry over from node to
// node. Nested references are resolved recursively.
constexpr std::size_t kFixedAllowance = 10 * 1024 * 1024;
constexpr int kMaxEntityDepth = 64;

class ExpansionCounter {
 public:
  explicit ExpansionCounter(std::size_t limit) noexcept : m_limit(limit) {}

  // Adds what the references below `top` expand to; false once past the limit.
  bool Add(const xmlNode* top) {
    for (const xmlNode* node = top; node != nullptr;
         node = shared::NextInSubtree<shared::Enter::kMarkup>(node, top)) {
      if (node->type == XML_ENTITY_REF_NODE && !Count(node)) return false;
      if (node->type != XML_ELEMENT_NODE) continue;
      // Attributes hang off the element's properties list rather than its children, so references
      // in their values are counted separately.
      for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
        for (const xmlNode* c = a->children; c != nullptr; c = c->next) {
          if (c->type == XML_ENTITY_REF_NODE && !Count(c)) return false;
        }
      }
    }
    return true;
  }

 private:
  bool Count(const xmlNode* reference) {
    const auto* entity = reinterpret_cast<const xmlEntity*>(reference->children);
    if (entity == nullptr) return true;
    m_total += Expanded(entity, 0);
    return m_total <= m_limit;
  }

  // The text one reference to `entity` stands for, worked out once per entity.
  std::size_t Expanded(const xmlEntity* entity, int depth) {
    if (const auto known = m_sizes.find(entity); known != m_sizes.end()) return known->second;
    // One past the limit makes every enclosing sum fail too. This also ends a cycle of entities,
    // since a size is stored only after its measurement finishes.
    if (depth >= kMaxEntityDepth) return m_limit + 1;
    std::size_t size = 0;
    if (entity->children == nullptr) {
      size = static_cast<std::size_t>(entity->length > 0 ? entity->length : 0);
    } else {
      const auto* content = reinterpret_cast<const xmlNode*>(entity);
      for (const xmlNode* n = entity->children; n != nullptr && size <= m_limit;
           n = shared::NextInSubtree<shared::Enter::kMarkup>(n, content)) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) size += xmlStrlen(n->content);
        if (n->type == XML_ENTITY_REF_NODE && n->children != nullptr) {
          // If a holds 1,000 bytes and b refers to a ten times, b measures 10,000, and three
          // references to b add 30,000 to the total.
          size += Expanded(reinterpret_cast<const xmlEntity*>(n->children), depth + 1);
        }
      }
    }
    m_sizes.emplace(entity, size);
    return size;
  }

  std::size_t m_limit;
  std::size_t m_total = 0;
  std::unordered_map<const xmlEntity*, std::size_t> m_sizes;
};

bool DeclaresGeneralEntities(const xmlDtd* dtd) noexcept {
  return dtd != nullptr && dtd->entities != nullptr;
}

}  // namespace

std::size_t ExpansionLimit(std::size_t input_size) noexcept {
  // Capping the input size keeps the multiplication and the sum from overflowing. An input of
  // 1,000 bytes gives 10,485,760 + 10,000 = 10,495,760.
  return kFixedAllowance + 10 * std::min(input_size, SIZE_MAX / 20);
}

bool ExpansionWithin(const xmlDoc* doc, std::size_t limit) {
  // References are only ever made to declared entities (the predefined ones
  // are read as text), so a document without declarations needs no walk.
  if (!DeclaresGeneralEntities(doc->intSubset) && !DeclaresGeneralEntities(doc->extSubset)) return true;
  ExpansionCounter counter(limit);
  for (const xmlNode* child = doc->children; child != nullptr; child = child->next) {
    // The DTD is skipped because a declared entity costs nothing until content refers to it.
    if (child->type != XML_DTD_NODE && !counter.Add(child)) return false;
  }
  return true;
}

}  // namespace xmldom::io
