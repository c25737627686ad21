// SPDX-License-Identifier: MIT
#include "tree/entity_content.h"

#include <libxml/parser.h>

#include "shared/error_capture.h"
#include "shared/refusing_entity_loader.h"

namespace xmldom::core {

// Parses the entity's text into a node list and hangs it under the declaration, which then owns
// it. Other entity kinds, and entities that already have children, are left alone, so repeated
// calls are harmless.
com::HRESULT EnsureEntityContent(xmlDocPtr doc, xmlEntityPtr entity) noexcept {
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
    xmlFreeNodeList(list);
    return sink.out_of_memory() ? com::E_OUTOFMEMORY : com::S_OK;
  }
  // Linked as libxml2's parser links them: owned by the declaration.
  xmlNodePtr last = list;
  for (xmlNodePtr n = list; n != nullptr; n = n->next) {
    n->parent = reinterpret_cast<xmlNodePtr>(entity);
    last = n;
  }
  entity->children = list;
  entity->last = last;
  // libxml2 frees an entity's children with it only when this is 1 and the first child's parent is
  // the entity.
  entity->owner = 1;
  return com::S_OK;
}

}  // namespace xmldom::core
