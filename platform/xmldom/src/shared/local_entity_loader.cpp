// SPDX-License-Identifier: MIT
#include "shared/local_entity_loader.h"

#include <libxml/parserInternals.h>

#include "shared/builtin_schemas.h"
#include "shared/location_resolver.h"

namespace xmldom::shared {

xmlParserInputPtr ScopedLocalEntityLoader::Load(const char* url, const char* id, xmlParserCtxtPtr context) {
  const std::string location = url != nullptr ? url : "";
  if (memory_ != nullptr) {
    if (const std::string* text = memory_->Find(location)) return NewMemoryInput(location, *text, context);
  }
  const ResolvedLocation resolved = ResolveLocation(location, {}, id != nullptr ? id : "");
  if (!resolved.ok()) {
    if (first_refusal_.empty()) first_refusal_ = resolved.failure;
    return nullptr;
  }
  if (resolved.builtin) return NewMemoryInput(resolved.path, *BuiltinSchema(resolved.path), context);
  if (auto stamp = StampFile(resolved.path)) files_read_.push_back(std::move(*stamp));
  return xmlNewInputFromFile(context, resolved.path.c_str());
}

}  // namespace xmldom::shared
