// SPDX-License-Identifier: MIT
#include "shared/entity_loader_dispatch.h"

#include <mutex>
#include <new>

#include "shared/allocation_watch.h"
#include "shared/libxml_setup.h"
#include "shared/replaced_hook.h"
#include "shared/thread_state.h"

namespace xmldom::shared {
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

}  // namespace xmldom::shared
