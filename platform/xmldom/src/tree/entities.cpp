// SPDX-License-Identifier: MIT

#include "tree/entities.h"

#include <libxml/parser.h>

#include <new>
#include <string>

#include "shared/entity_loaders.h"
#include "shared/error_capture.h"
#include "shared/xml_chars.h"
#include "tree/failure.h"
#include "tree/tree_link.h"

namespace xmldom::tree {

// ---- Replacement text of internal entities ---------------------------------

com::HRESULT EnsureEntityContent(xmlDocPtr doc, xmlEntityPtr entity) noexcept {
  // Non-null children mean an earlier parse already filled the entity, so repeated calls return
  // here without parsing again.
  if (entity->etype != XML_INTERNAL_GENERAL_ENTITY || entity->children != nullptr ||
      entity->content == nullptr) {
    return com::S_OK;
  }
  shared::ErrorCapture sink;
  const shared::ScopedErrorRoute route(sink);
  const shared::ScopedRefusingEntityLoader refuse_loads;
  xmlNodePtr list = nullptr;
  const int failed = xmlParseBalancedChunkMemory(doc, nullptr, nullptr, 0, entity->content, &list);
  if (failed != 0 || list == nullptr) {
    // A failed parse may still hand back nodes, and empty text gives a null list without failing;
    // both leave the entity unchanged, so a later call parses again.
    xmlFreeNodeList(list);
    return sink.out_of_memory() ? com::E_OUTOFMEMORY : com::S_OK;
  }
  // Linked as libxml2's parser links them: owned by the declaration.
  xmlNodePtr last = list;
  for (xmlNodePtr n = list; n != nullptr; n = n->next) {
    // Every top-level node needs the entity as parent; the loop also finds the tail for
    // entity->last.
    n->parent = reinterpret_cast<xmlNodePtr>(entity);
    last = n;
  }
  entity->children = list;
  entity->last = last;
  // Tells libxml2 to free the list together with the entity.
  entity->owner = 1;
  return com::S_OK;
}

// ---- References to external parameter entities -----------------------------

namespace {

xmlNodePtr NewReference(xmlDocPtr doc, std::string_view name) {
  // xmlNewReference binds a general entity of the same name, if any: a
  // name starting with '%' is never one.
  const std::string marked = std::string(1, '%').append(name);
  // libxml2 copies the name, so the temporary string may go on return.
  return Checked(xmlNewReference(doc, reinterpret_cast<const xmlChar*>(marked.c_str())));
}

}  // namespace

void AppendParameterEntityReference(xmlDtdPtr dtd, const xmlChar* name) {
  xmlNodePtr reference = NewReference(dtd->doc, shared::View(name));
  LinkChild(reinterpret_cast<xmlNodePtr>(dtd), reference, nullptr);
}

xmlNodePtr CopyParameterEntityReference(const xmlNode* reference, xmlDocPtr doc) {
  // Stripping and re-adding the mark keeps the name: "%p" gives "p", then "%p" again. The copy
  // comes back unlinked.
  return NewReference(doc, ReferencedParameterEntity(reference));
}

bool IsParameterEntityReference(const xmlNode* node) noexcept {
  // The parent test means an unlinked copy is not recognised until it stands in a DTD.
  return node->type == XML_ENTITY_REF_NODE && node->parent != nullptr && node->parent->type == XML_DTD_NODE &&
         node->name != nullptr && node->name[0] == '%';
}

std::string_view ReferencedParameterEntity(const xmlNode* reference) noexcept {
  // The view points into the node's own name, so it lasts no longer than that. The name must be
  // non-empty: substr(1) would throw out of a noexcept function.
  return shared::View(reference->name).substr(1);
}

}  // namespace xmldom::tree
