// SPDX-License-Identifier: MIT
#include "shared/local_entity_loader.h"

#include <libxml/parserInternals.h>

#include "shared/location_resolver.h"

namespace xmldom::shared {

xmlParserInputPtr ScopedLocalEntityLoader::Load(const char* url, const char* id, xmlParserCtxtPtr context) {
  // The empty base makes relative locations resolve against the current directory.
  const ResolvedLocation resolved = ResolveLocation(url != nullptr ? url : "", {}, id != nullptr ? id : "");
  if (!resolved.ok()) {
    if (first_refusal_.empty()) first_refusal_ = resolved.failure;
    return nullptr;
  }
  // Stamped before it is opened, so a change made during or after the read shows up as a differing
  // stamp later.
  if (auto stamp = StampFile(resolved.path)) files_read_.push_back(std::move(*stamp));
  return xmlNewInputFromFile(context, resolved.path.c_str());
}

}  // namespace xmldom::shared
