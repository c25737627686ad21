// SPDX-License-Identifier: MIT
#include "validation/internal_subset_validation.h"

#include <libxml/valid.h>

#include "shared/libxml_owned.h"

namespace xmldom::validation {

bool HasInternalDeclarations(const xmlDoc& doc) noexcept {
  return doc.intSubset != nullptr && doc.intSubset->children != nullptr;
}

Validity ValidateAgainstInternalSubset(xmlDocPtr doc) noexcept {
  const shared::OwnedValidContext context(xmlNewValidCtxt());
  if (!context) return Validity::OutOfMemory;
  // Messages then take the thread's structured channel, which the caller routes.
  context->error = nullptr;
  context->warning = nullptr;
  context->doc = doc;
  // The steps of xmlValidateDocument after its external-subset load.
  bool valid = xmlValidateRoot(context.get(), doc) != 0;
  if (valid) {
    valid = xmlValidateElement(context.get(), doc, xmlDocGetRootElement(doc)) != 0;
    valid = xmlValidateDocumentFinal(context.get(), doc) != 0 && valid;
  }
  return valid ? Validity::Valid : Validity::Invalid;
}

}  // namespace xmldom::validation
