/*
 * Counts the failed allocations of libxml2 while a watch object lives. The constructor notes the
 * running count and puts wrappers around the allocation functions in force, the destructor puts
 * the saved functions back, and failed() compares the count with the noted one. Counter and saved
 * functions are shared by the whole process.
 */
#include "io/allocation_watch.h"

#include <atomic>

namespace xmldom::io {
namespace {

struct Functions {
  xmlFreeFunc free = nullptr;
  xmlMallocFunc malloc = nullptr;
  xmlMallocFunc malloc_atomic = nullptr;
  xmlReallocFunc realloc = nullptr;
  xmlStrdupFunc strdup = nullptr;
};

Functions previous;
// Never reset: each watch compares it with its own starting value, so nested watches do not
// disturb each other.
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

ScopedAllocationWatch::ScopedAllocationWatch() noexcept
    : failures_at_start_(failures.load(std::memory_order_relaxed)) {
  Functions current;
  if (xmlGcMemGet(&current.free, &current.malloc, &current.malloc_atomic, &current.realloc,
                  &current.strdup) != 0) {
    return;
  }
  // Already watched by an enclosing call of ours: its watch serves.
  if (current.malloc == WatchedMalloc) return;
  // Saved before the setup call, because the wrappers call through it once installed.
  previous = current;
  installed_ =
      xmlGcMemSetup(current.free, WatchedMalloc, WatchedMallocAtomic, WatchedRealloc, WatchedStrdup) == 0;
}

ScopedAllocationWatch::~ScopedAllocationWatch() {
  if (installed_)
    xmlGcMemSetup(previous.free, previous.malloc, previous.malloc_atomic, previous.realloc, previous.strdup);
}

bool ScopedAllocationWatch::failed() const noexcept {
  return failures.load(std::memory_order_relaxed) != failures_at_start_;
}

}  // namespace xmldom::io
