#include "shared/allocation_watch.h"

#include <libxml/globals.h>
#include <libxml/xmlversion.h>

#include <atomic>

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

Functions previous;
std::atomic<std::uint64_t> failures{0};

template <class T>
T* Counted(T* result) noexcept {
  if (result == nullptr) failures.fetch_add(1, std::memory_order_relaxed);
  return result;
}

void* WatchedMalloc(size_t size) { return Counted(previous.malloc(size)); }
void* WatchedMallocAtomic(size_t size) { return Counted(previous.malloc_atomic(size)); }
void* WatchedRealloc(void* block, size_t size) { return Counted(previous.realloc(block, size)); }
char* WatchedStrdup(const char* text) { return Counted(previous.strdup(text)); }

}  // namespace

// The hooks are libxml2's global function pointers (this build of libxml2
// has no per-thread hooks); they are read and set directly because this
// runs around every DOM call, and xmlGcMemGet/xmlGcMemSetup cost several
// times as much for the same effect.
ScopedAllocationWatch::ScopedAllocationWatch() noexcept
    : failures_at_start_(failures.load(std::memory_order_relaxed)) {
  // Already watched by an enclosing call of ours: its watch serves.
  if (xmlMalloc == WatchedMalloc) return;
  previous = {xmlMalloc, xmlMallocAtomic, xmlRealloc, xmlMemStrdup};
  xmlMalloc = WatchedMalloc;
  xmlMallocAtomic = WatchedMallocAtomic;
  xmlRealloc = WatchedRealloc;
  xmlMemStrdup = WatchedStrdup;
  installed_ = true;
}

ScopedAllocationWatch::~ScopedAllocationWatch() {
  if (!installed_) return;
  xmlMalloc = previous.malloc;
  xmlMallocAtomic = previous.malloc_atomic;
  xmlRealloc = previous.realloc;
  xmlMemStrdup = previous.strdup;
}

bool ScopedAllocationWatch::failed() const noexcept {
  return failures.load(std::memory_order_relaxed) != failures_at_start_;
}

}  // namespace xmldom::shared
