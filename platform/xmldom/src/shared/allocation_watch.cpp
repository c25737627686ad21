// SPDX-License-Identifier: MIT
#include "shared/allocation_watch.h"

#include <libxml/globals.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlversion.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "shared/libxml_setup.h"
#include "shared/thread_state.h"

#ifdef LIBXML_THREAD_ALLOC_ENABLED
#error "the allocation watch needs process-wide libxml2 allocation hooks"
#endif

namespace xmldom::shared {
namespace {

struct Functions {
  xmlFreeFunc free = nullptr;
  xmlMallocFunc malloc = nullptr;
  xmlMallocFunc mallocAtomic = nullptr;
  xmlReallocFunc realloc = nullptr;
  xmlStrdupFunc strdup = nullptr;
};

// The memory a budget allows this thread, and what it holds of it: bytes
// allocated less bytes freed since the budget began. Frees of blocks made
// before only leave more room.
struct Budget {
  bool active = false;
  bool exceeded = false;
  std::int64_t limit = 0;
  std::int64_t held = 0;
};

// Written once, before the counting functions are installed.
Functions previous;
// The functions underneath are the C library's, so a block's size can be
// asked of it; otherwise a budget counts the bytes asked for, frees aside.
bool sizes_known = false;

XMLDOM_THREAD_STATE std::uint64_t failures = 0;
XMLDOM_THREAD_STATE Budget budget;

template <class T>
T* Counted(T* result) noexcept {
  if (result == nullptr) ++failures;
  return result;
}

std::int64_t SizeOf(void* block, std::size_t asked) noexcept {
  return static_cast<std::int64_t>(sizes_known ? ::malloc_usable_size(block) : asked);
}

// False, and the budget marked exceeded, when `more` bytes would pass it.
bool Admits(std::int64_t more) noexcept {
  if (!budget.active || more <= 0 || budget.held + more <= budget.limit) return true;
  budget.exceeded = true;
  return false;
}

template <class T>
T* Held(T* block, std::size_t asked) noexcept {
  if (budget.active && block != nullptr) budget.held += SizeOf(block, asked);
  return block;
}

void* CountingMalloc(size_t size) {
  if (!Admits(static_cast<std::int64_t>(size))) return nullptr;
  return Held(Counted(previous.malloc(size)), size);
}

void* CountingMallocAtomic(size_t size) {
  if (!Admits(static_cast<std::int64_t>(size))) return nullptr;
  return Held(Counted(previous.mallocAtomic(size)), size);
}

void* CountingRealloc(void* block, size_t size) {
  if (!budget.active) return Counted(previous.realloc(block, size));
  const std::int64_t before = block != nullptr && sizes_known ? SizeOf(block, 0) : 0;
  if (!Admits(static_cast<std::int64_t>(size) - before)) return nullptr;
  void* moved = Counted(previous.realloc(block, size));
  if (moved != nullptr) budget.held += SizeOf(moved, size) - before;
  return moved;
}

char* CountingStrdup(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  if (!Admits(static_cast<std::int64_t>(size))) return nullptr;
  return Held(Counted(previous.strdup(text)), size);
}

void CountingFree(void* block) {
  if (budget.active && sizes_known && block != nullptr) budget.held -= SizeOf(block, 0);
  previous.free(block);
}

// The hooks are libxml2's global function pointers (this build of libxml2
// has no per-thread hooks), read and set directly: xmlGcMemSetup costs
// several times as much for the same effect.
void InstallCountingFunctions() noexcept {
  EnsureLibrariesInitialised();
  previous = {xmlFree, xmlMalloc, xmlMallocAtomic, xmlRealloc, xmlMemStrdup};
  sizes_known = previous.free == &std::free && previous.malloc == &std::malloc &&
                previous.mallocAtomic == &std::malloc && previous.realloc == &std::realloc;
  xmlFree = CountingFree;
  xmlMalloc = CountingMalloc;
  xmlMallocAtomic = CountingMallocAtomic;
  xmlRealloc = CountingRealloc;
  xmlMemStrdup = CountingStrdup;
}

// std::call_once costs a pthread_once call and two TLS writes on every use;
// this runs around every DOM call, so a flag is read first.
std::atomic<bool> installed{false};

void EnsureInstalled() noexcept {
  if (installed.load(std::memory_order_acquire)) return;
  static std::once_flag once;
  std::call_once(once, InstallCountingFunctions);
  installed.store(true, std::memory_order_release);
}

}  // namespace

ScopedAllocationWatch::ScopedAllocationWatch() noexcept {
  EnsureInstalled();
  m_failuresAtStart = failures;
}

void ScopedAllocationWatch::NoteFailure() noexcept { ++failures; }

bool ScopedAllocationWatch::failed() const noexcept { return failures != m_failuresAtStart; }

ScopedAllocationBudget::ScopedAllocationBudget(std::uint64_t limit) noexcept {
  EnsureInstalled();
  constexpr auto kMost = static_cast<std::uint64_t>(INT64_MAX);
  budget = Budget{true, false, static_cast<std::int64_t>(limit < kMost ? limit : kMost), 0};
}

ScopedAllocationBudget::~ScopedAllocationBudget() { budget = Budget{}; }

bool ScopedAllocationBudget::exceeded() const noexcept { return budget.exceeded; }

}  // namespace xmldom::shared
