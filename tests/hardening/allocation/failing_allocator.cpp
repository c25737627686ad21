// SPDX-License-Identifier: MIT
#include "allocation/failing_allocator.h"

#include <libxml/xmlmemory.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace ostrel::hardening {
namespace {

// Plain globals: the allocation functions run before and after any
// constructor or destructor of this file could.
bool counting = false;
// Position in the open scope's sequence. The constructor resets it and the destructor does not, so
// the last total stays readable until the next scope opens.
std::int64_t counted = 0;
// Compared with a count that is already at least 1, so 0 never matches and no allocation fails.
std::int64_t failAt = 0;
bool failedOne = false;
// Changed whether or not a scope is open, so a block allocated before a scope and freed inside it
// still balances.
std::int64_t live = 0;

// Counts one allocation; false when it is the one to fail.
bool MayAllocate() {
  if (!counting) return true;
  ++counted;
  // Equality, not an ordering test, makes the failure a single one: with failAt 3, requests 1 and
  // 2 pass, 3 fails and 4 passes again, so code handling the failure can allocate.
  if (counted != failAt) return true;
  failedOne = true;
  return false;
}

void* Allocate(std::size_t size) {
  if (!MayAllocate()) return nullptr;
  // malloc(0) may return null, which callers would take for a failure, so an empty request gets
  // one byte.
  void* block = std::malloc(size == 0 ? 1 : size);
  if (block != nullptr) ++live;
  return block;
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (!MayAllocate()) return nullptr;
  void* block = nullptr;
  // posix_memalign rejects alignments below the size of a pointer; with 8-byte pointers, a request
  // for 4 is raised to 8.
  const auto align = std::max(static_cast<std::size_t>(alignment), sizeof(void*));
  if (::posix_memalign(&block, align, size == 0 ? 1 : size) != 0) return nullptr;
  ++live;
  return block;
}

// Serves plain and aligned blocks alike, because memory from posix_memalign is also released with
// free. Null returns before the decrement, as deleting null is legal and must not lower the live
// count.
void Release(void* block) {
  if (block == nullptr) return;
  --live;
  std::free(block);
}

// Each call takes one place in the sequence, even when it only resizes. An injected failure
// returns before realloc, so the old block stays valid and still counts as live.
void* Reallocate(void* block, std::size_t size) {
  if (!MayAllocate()) return nullptr;
  void* moved = std::realloc(block, size);
  // Only a call that starts from null adds a block; resizing replaces one live block with another.
  if (moved != nullptr && block == nullptr) ++live;
  return moved;
}

// Goes through Allocate, so a copy counts as one allocation and can be the one that fails. The
// size includes the terminator: "abc" takes 4 bytes.
char* Duplicate(const char* text) {
  const std::size_t size = std::strlen(text) + 1;
  auto* copy = static_cast<char*>(Allocate(size));
  if (copy != nullptr) std::memcpy(copy, text, size);
  return copy;
}

void* AllocateOrThrow(std::size_t size) {
  void* block = Allocate(size);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateAlignedOrThrow(std::size_t size, std::align_val_t alignment) {
  void* block = AllocateAligned(size, alignment);
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

// Installed before main, so every block libxml2 allocates from here on goes
// through the counting functions.
[[maybe_unused]] const int kLibxmlFunctionsInstalled = xmlMemSetup(Release, Allocate, Reallocate, Duplicate);

}  // namespace

// The counters are reset before counting is switched on. They are globals, so a second scope
// opened inside the first would restart its count, and closing it would end counting for both.
AllocationInjection::AllocationInjection(std::int64_t failAtAllocation) {
  counted = 0;
  failAt = failAtAllocation;
  failedOne = false;
  counting = true;
}

AllocationInjection::~AllocationInjection() { counting = false; }

// Includes the failed request, since the count rises before the comparison.
std::int64_t AllocationInjection::count() const { return counted; }
bool AllocationInjection::failed() const { return failedOne; }

std::int64_t LiveBlocks() { return live; }
std::int64_t CurrentAllocation() { return counting ? counted : 0; }

}  // namespace ostrel::hardening

// The global allocation functions, every form, over the counting ones.
#define OSTREL_REPLACED __attribute__((visibility("default")))
using ostrel::hardening::AllocateAligned;
using ostrel::hardening::AllocateAlignedOrThrow;
using ostrel::hardening::AllocateOrThrow;
using ostrel::hardening::Release;

OSTREL_REPLACED void* operator new(std::size_t size) { return AllocateOrThrow(size); }
OSTREL_REPLACED void* operator new[](std::size_t size) { return AllocateOrThrow(size); }
// The nothrow forms call Allocate directly and hand back its null; an exception leaving a noexcept
// function would end the process.
OSTREL_REPLACED void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ostrel::hardening::Allocate(size);
}
OSTREL_REPLACED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return ostrel::hardening::Allocate(size);
}
OSTREL_REPLACED void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
OSTREL_REPLACED void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAlignedOrThrow(size, alignment);
}
OSTREL_REPLACED void* operator new(std::size_t size, std::align_val_t alignment,
                                   const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}
OSTREL_REPLACED void* operator new[](std::size_t size, std::align_val_t alignment,
                                     const std::nothrow_t&) noexcept {
  return AllocateAligned(size, alignment);
}

// Every form of delete ends in Release, which needs only the pointer, so the size and alignment
// arguments are ignored.
OSTREL_REPLACED void operator delete(void* block) noexcept { Release(block); }
OSTREL_REPLACED void operator delete[](void* block) noexcept { Release(block); }
OSTREL_REPLACED void operator delete(void* block, const std::nothrow_t&) noexcept { Release(block); }
OSTREL_REPLACED void operator delete[](void* block, const std::nothrow_t&) noexcept { Release(block); }
OSTREL_REPLACED void operator delete(void* block, std::size_t) noexcept { Release(block); }
OSTREL_REPLACED void operator delete[](void* block, std::size_t) noexcept { Release(block); }
OSTREL_REPLACED void operator delete(void* block, std::align_val_t) noexcept { Release(block); }
OSTREL_REPLACED void operator delete[](void* block, std::align_val_t) noexcept { Release(block); }
OSTREL_REPLACED void operator delete(void* block, std::size_t, std::align_val_t) noexcept { Release(block); }
OSTREL_REPLACED void operator delete[](void* block, std::size_t, std::align_val_t) noexcept {
  Release(block);
}
OSTREL_REPLACED void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(block);
}
OSTREL_REPLACED void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept {
  Release(block);
}
