// SPDX-License-Identifier: MIT

#include "shared/entity_loaders.h"

#include <libxml/parserInternals.h>

#include <mutex>
#include <new>

#include "shared/allocation_watch.h"
#include "shared/libxml_setup.h"
#include "shared/location_resolver.h"
#include "shared/replaced_hook.h"
#include "shared/thread_state.h"

namespace xmldom::shared {

// ---- The dispatcher --------------------------------------------------------

namespace {

std::mutex install_mutex;
ReplacedHook<xmlExternalEntityLoader> replaced;
XMLDOM_THREAD_STATE ScopedEntityLoader* innermost = nullptr;
XMLDOM_THREAD_STATE bool handing_on = false;

// Called from C: nothing may escape. A load that runs out of memory is refused.
xmlParserInputPtr Dispatch(const char* url, const char* id, xmlParserCtxtPtr context) noexcept {
  try {
    if (innermost != nullptr) return innermost->Load(url, id, context);
    // Not ours: where it would have gone without us.
    const xmlExternalEntityLoader next = replaced.Next(handing_on);
    if (next == nullptr || next == &Dispatch) return nullptr;
    const HandingOn mark(handing_on);
    return next(url, id, context);
  } catch (const std::bad_alloc&) {
    ScopedAllocationWatch::NoteFailure();
    return nullptr;
  } catch (...) {
    return nullptr;
  }
}

// Installs the dispatcher, once and again whenever a host has replaced it:
// our calls must never be served by a loader that reads what it likes.
void EnsureInstalled() noexcept {
  if (xmlGetExternalEntityLoader() == &Dispatch) return;
  EnsureLibrariesInitialised();
  const std::lock_guard<std::mutex> lock(install_mutex);
  const xmlExternalEntityLoader current = xmlGetExternalEntityLoader();
  if (current == &Dispatch) return;
  replaced.Record(current);
  xmlSetExternalEntityLoader(&Dispatch);
}

}  // namespace

ScopedEntityLoader::ScopedEntityLoader() noexcept : m_outer(innermost) {
  EnsureInstalled();
  innermost = this;
}

ScopedEntityLoader::~ScopedEntityLoader() { innermost = m_outer; }

// ---- Local files and memory only -------------------------------------------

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
  if (auto stamp = StampFile(resolved.path)) m_filesRead.push_back(std::move(*stamp));
  return xmlNewInputFromFile(context, resolved.path.c_str());
}

// ---- Nothing at all --------------------------------------------------------

xmlParserInputPtr ScopedRefusingEntityLoader::Load(const char* /*url*/, const char* /*id*/,
                                                   xmlParserCtxtPtr /*context*/) {
  return nullptr;
}

}  // namespace xmldom::shared
