// SPDX-License-Identifier: MIT
#include "io/parameter_entity_references.h"

#include <libxml/SAX2.h>
#include <libxml/entities.h>

#include <new>

#include "tree/entities.h"

namespace xmldom::io {
namespace {

// Called from C: a reference that cannot be recorded for want of memory
// stops the parse as running out of memory does.
xmlEntityPtr LookUpAndRecord(void* context, const xmlChar* name) noexcept {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(context);
  xmlEntityPtr entity = xmlSAX2GetParameterEntity(context, name);
  // Between the declarations of the internal subset (not inside an entity
  // being read), to an entity the parser will not read.
  const bool recorded = entity != nullptr && entity->etype == XML_EXTERNAL_PARAMETER_ENTITY &&
                        ctxt->inSubset == 1 && ctxt->inputNr == 1 && ctxt->myDoc != nullptr &&
                        ctxt->myDoc->intSubset != nullptr;
  if (!recorded) return entity;
  try {
    tree::AppendParameterEntityReference(ctxt->myDoc->intSubset, name);
  } catch (const std::bad_alloc&) {
    xmlStopParser(ctxt);
  }
  return entity;
}

}  // namespace

void KeepParameterEntityReferences(xmlParserCtxtPtr ctxt) noexcept {
  ctxt->sax->getParameterEntity = &LookUpAndRecord;
}

}  // namespace xmldom::io
