// SPDX-License-Identifier: MIT
#include "ostrel/com/per_thread.h"

#include <utility>
#include <vector>

namespace com::detail {
namespace {

// The objects of this thread's call sites, freed in reverse order of making.
class ThreadObjects {
 public:
  ThreadObjects() = default;
  ThreadObjects(const ThreadObjects&) = delete;
  ThreadObjects& operator=(const ThreadObjects&) = delete;
  ~ThreadObjects() {
    while (!m_kept.empty()) {
      *m_kept.back().second = nullptr;
      m_kept.pop_back();
    }
  }

  void Keep(std::shared_ptr<void> object, void** slot) { m_kept.emplace_back(std::move(object), slot); }

 private:
  std::vector<std::pair<std::shared_ptr<void>, void**>> m_kept;
};

}  // namespace

void KeepUntilThreadEnds(std::shared_ptr<void> object, void** slot) {
  thread_local ThreadObjects objects;
  objects.Keep(std::move(object), slot);
}

}  // namespace com::detail
