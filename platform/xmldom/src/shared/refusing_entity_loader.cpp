// SPDX-License-Identifier: MIT
#include "shared/refusing_entity_loader.h"

namespace xmldom::shared {

xmlParserInputPtr ScopedRefusingEntityLoader::Load(const char* /*url*/, const char* /*id*/,
                                                   xmlParserCtxtPtr /*context*/) {
  return nullptr;
}

}  // namespace xmldom::shared
