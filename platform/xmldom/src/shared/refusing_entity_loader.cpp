#include "shared/refusing_entity_loader.h"

#include <libxml/xmlIO.h>

namespace xmldom::shared {
namespace {

xmlParserInputPtr RefuseEverything(const char* /*url*/, const char* /*id*/, xmlParserCtxtPtr /*ctxt*/) {
  return nullptr;
}

}  // namespace

ScopedRefusingEntityLoader::ScopedRefusingEntityLoader() noexcept : previous_(xmlGetExternalEntityLoader()) {
  xmlSetExternalEntityLoader(&RefuseEverything);
}

ScopedRefusingEntityLoader::~ScopedRefusingEntityLoader() { xmlSetExternalEntityLoader(previous_); }

}  // namespace xmldom::shared
