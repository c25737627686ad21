// SPDX-License-Identifier: MIT
// Notices allocation failures inside libxml2 that it does not report: under
// memory pressure libxml2 2.9 sometimes carries on and leaves a node without
// its name or content, so a parse can "succeed" with a damaged tree.
//
// libxml2's allocation functions are process-wide. They are wrapped once, by
// the first watch of the process, by counting functions that forward to the
// ones installed before (a host program's, if it installed its own before
// its first DOM call) and count failures per thread, so a watch sees the
// failures of its own thread's calls only and nothing is swapped per call.
#pragma once

#include <cstdint>

namespace xmldom::shared {

class ScopedAllocationWatch {
 public:
  ScopedAllocationWatch() noexcept;
  ScopedAllocationWatch(const ScopedAllocationWatch&) = delete;
  ScopedAllocationWatch& operator=(const ScopedAllocationWatch&) = delete;

  // Counts a failed allocation of this thread made outside libxml2's
  // functions (our own code called back by libxml2, which must not throw).
  static void NoteFailure() noexcept;

  // True when an allocation of this thread failed since the watch began.
  bool failed() const noexcept;

 private:
  std::uint64_t m_failuresAtStart = 0;
};

// While alive, libxml2 may hold at most `limit` bytes more for this thread
// than it did when the budget began: an allocation that would pass the
// limit fails as if memory had run out (it does not count as a failure of a
// watch). One budget per thread at a time.
class ScopedAllocationBudget {
 public:
  explicit ScopedAllocationBudget(std::uint64_t limit) noexcept;
  ~ScopedAllocationBudget();
  ScopedAllocationBudget(const ScopedAllocationBudget&) = delete;
  ScopedAllocationBudget& operator=(const ScopedAllocationBudget&) = delete;

  // True when an allocation was refused for the limit.
  bool exceeded() const noexcept;
};

}  // namespace xmldom::shared
