// Notices allocation failures inside libxml2 that it does not report: under
// memory pressure libxml2 2.9 sometimes carries on and leaves a node without
// its name or content, so a parse can "succeed" with a damaged tree.
//
// While alive, libxml2's allocation functions are wrapped by counting ones
// (they forward to the functions installed before, a host program's
// included). The hooks are process-wide, so the watch is installed around
// our own call only and the previous functions put back after.
#pragma once

#include <libxml/xmlmemory.h>

#include <cstdint>

namespace xmldom::shared {

class ScopedAllocationWatch {
 public:
  ScopedAllocationWatch() noexcept;
  ~ScopedAllocationWatch();
  ScopedAllocationWatch(const ScopedAllocationWatch&) = delete;
  ScopedAllocationWatch& operator=(const ScopedAllocationWatch&) = delete;

  // True when an allocation failed since the watch began.
  bool failed() const noexcept;

 private:
  bool installed_ = false;
  std::uint64_t failures_at_start_ = 0;
};

}  // namespace xmldom::shared
