// SPDX-License-Identifier: MIT
// While alive, libxml2 may open no external entity, DTD or other resource by
// itself on this thread: the service reads the documents it means to load on
// its own.
#pragma once

#include "shared/entity_loader_dispatch.h"

namespace xmldom::shared {

class ScopedRefusingEntityLoader final : public shared::ScopedEntityLoader {
 public:
  ScopedRefusingEntityLoader() noexcept = default;

  xmlParserInputPtr Load(const char* url, const char* id, xmlParserCtxtPtr context) override;
};

}  // namespace xmldom::shared
