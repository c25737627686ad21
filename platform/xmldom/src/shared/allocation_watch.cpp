// SPDX-License-Identifier: MIT
#include "shared/allocation_watch.h"

#include <libxml/globals.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlversion.h>

#include <mutex>

#include "shared/libxml_setup.h"

#ifdef LIBXML_THREAD_ALLOC_ENABLED
#error "the allocation watch needs process-wide libxml2 allocation hooks"
#endif

namespace xmldom::shared {
namespace {

// The allocating hooks; freeing needs no watch and is left alone.
struct Functions {
  xmlMallocFunc malloc = nullptr;
  xmlMallocFunc malloc_atomic = nullptr;
  xmlReallocFunc realloc = nullptr;
  xmlStrdupFunc strdup = nullptr;
};

// Written once, before the counting functions are installed.
Functions previous;
thread_local std::uint64_t failures = 0;

template <class T>
T* Counted(T* result) noexcept {
  if (result == nullptr) ++failures;
  return result;
}

void* CountingMalloc(size_t size) { return Counted(previous.malloc(size)); }
void* CountingMallocAtomic(size_t size) { return Counted(previous.malloc_atomic(size)); }
void* CountingRealloc(void* block, size_t size) { return Counted(previous.realloc(block, size)); }
char* CountingStrdup(const char* text) { return Counted(previous.strdup(text)); }

// The hooks are libxml2's global function pointers (this build of libxml2
// has no per-thread hooks), read and set directly: xmlGcMemSetup would also
// replace the free function, which needs no wrapping.
void InstallCountingFunctions() noexcept {
  EnsureLibrariesInitialised();
  previous = {xmlMalloc, xmlMallocAtomic, xmlRealloc, xmlMemStrdup};
  xmlMalloc = CountingMalloc;
  xmlMallocAtomic = CountingMallocAtomic;
  xmlRealloc = CountingRealloc;
  xmlMemStrdup = CountingStrdup;
}

}  // namespace

ScopedAllocationWatch::ScopedAllocationWatch() noexcept {
  static std::once_flag once;
  std::call_once(once, InstallCountingFunctions);
  failures_at_start_ = failures;
}

void ScopedAllocationWatch::NoteFailure() noexcept { ++failures; }

bool ScopedAllocationWatch::failed() const noexcept { return failures != failures_at_start_; }

}  // namespace xmldom::shared
