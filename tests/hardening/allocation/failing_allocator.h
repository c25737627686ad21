// SPDX-License-Identifier: MIT
// An allocator that can fail one chosen allocation. The test binary replaces
// the global operator new and delete (every form) and installs libxml2's
// allocation functions (xmlMemSetup) before main runs; both count into one
// sequence while an injection scope is open.
#pragma once

#include <cstdint>

namespace ostrel::hardening {

// Counts the allocations made while it lives and fails the `failAt`-th
// (1-based; 0 fails none): operator new throws std::bad_alloc, its nothrow
// forms and libxml2's functions return null. One scope at a time.
class AllocationInjection {
 public:
  explicit AllocationInjection(std::int64_t failAt);
  ~AllocationInjection();
  AllocationInjection(const AllocationInjection&) = delete;
  AllocationInjection& operator=(const AllocationInjection&) = delete;

  std::int64_t count() const;
  bool failed() const;
};

// Blocks allocated and not yet freed by either allocator, counted all the
// time; equal counts before and after a sequence of operations that returns
// to the same state show that nothing was lost.
std::int64_t LiveBlocks();

// The allocation the open scope has reached (0 outside one), for crash reports.
std::int64_t CurrentAllocation();

}  // namespace ostrel::hardening
