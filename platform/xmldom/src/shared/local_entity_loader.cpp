// SPDX-License-Identifier: MIT
#include "shared/local_entity_loader.h"

#include <libxml/parserInternals.h>

#include "shared/builtin_schemas.h"
#include "shared/location_resolver.h"

namespace xmldom::shared {

// Answers a libxml2 load request by trying the guard's own documents, then what the resolver
// finds: a built-in schema or a local file. A refusal returns null, and only the first reason is
// kept.
xmlParserInputPtr ScopedLocalEntityLoader::Load(const char* url, const char* id, xmlParserCtxtPtr context) {
  const std::string location = url != nullptr ? url : "";
  if (m_memory != nullptr) {
    if (const std::string* text = m_memory->Find(location)) return NewMemoryInput(location, *text, context);
  }
  const ResolvedLocation resolved = ResolveLocation(location, {}, id != nullptr ? id : "");
  if (!resolved.ok()) {
    if (m_firstRefusal.empty()) m_firstRefusal = resolved.failure;
    return nullptr;
  }
  if (resolved.builtin) return NewMemoryInput(resolved.path, *BuiltinSchema(resolved.path), context);
  // Stamped before the file is opened, so a change in between makes this stamp differ from a later
  // one.
  if (auto stamp = StampFile(resolved.path)) m_filesRead.push_back(std::move(*stamp));
  return xmlNewInputFromFile(context, resolved.path.c_str());
}

}  // namespace xmldom::shared
