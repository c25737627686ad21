#include "shared/local_entity_loader.h"

#include <libxml/parserInternals.h>

#include "shared/location_resolver.h"

namespace xmldom::shared {
namespace {

// The loader has no user data of its own; the innermost guard of this thread is it.
thread_local ScopedLocalEntityLoader* active_loader = nullptr;

}  // namespace

ScopedLocalEntityLoader::ScopedLocalEntityLoader()
    : previous_(xmlGetExternalEntityLoader()), outer_(active_loader) {
  active_loader = this;
  xmlSetExternalEntityLoader(&ScopedLocalEntityLoader::Load);
}

ScopedLocalEntityLoader::~ScopedLocalEntityLoader() {
  active_loader = outer_;
  xmlSetExternalEntityLoader(previous_);
}

xmlParserInputPtr ScopedLocalEntityLoader::Load(const char* url, const char* id, xmlParserCtxtPtr context) {
  if (active_loader == nullptr) return nullptr;
  return active_loader->LoadLocal(url, id, context);
}

xmlParserInputPtr ScopedLocalEntityLoader::LoadLocal(const char* url, const char* id,
                                                     xmlParserCtxtPtr context) {
  const ResolvedLocation resolved = ResolveLocation(url != nullptr ? url : "", {}, id != nullptr ? id : "");
  if (!resolved.ok()) {
    if (first_refusal_.empty()) first_refusal_ = resolved.failure;
    return nullptr;
  }
  if (auto stamp = StampFile(resolved.path)) files_read_.push_back(std::move(*stamp));
  return xmlNewInputFromFile(context, resolved.path.c_str());
}

}  // namespace xmldom::shared
