/*
 * Answers each entity load with no input, whatever the URL, id or context.
 */
#include "io/refusing_entity_loader.h"

namespace xmldom::io {

xmlParserInputPtr ScopedRefusingEntityLoader::Load(const char* /*url*/, const char* /*id*/,
                                                   xmlParserCtxtPtr /*context*/) {
  return nullptr;
}

}  // namespace xmldom::io
