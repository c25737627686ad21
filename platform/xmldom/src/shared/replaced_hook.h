// SPDX-License-Identifier: MIT
// What a process-wide hook of libxml2 or libxslt held before the DOM service
// put its dispatcher there: the function found at the first installation,
// and the one replaced last (the same, unless a host program installed a
// hook of its own since and the dispatcher was installed again over it).
#pragma once

#include <atomic>

namespace xmldom::shared {

template <class Function>
class ReplacedHook {
 public:
  void Record(Function current) noexcept {
    if (m_first.load(std::memory_order_relaxed) == nullptr) m_first.store(current, std::memory_order_release);
    m_last.store(current, std::memory_order_release);
  }

  // Where to hand a call on to. `came_back` is true when the call reached the
  // dispatcher again while it was handing on (a host's hook that hands on to
  // what it found, which was us): then it ends at the first function instead
  // of going round for ever.
  Function Next(bool came_back) const noexcept {
    return (came_back ? m_first : m_last).load(std::memory_order_acquire);
  }

 private:
  std::atomic<Function> m_first{nullptr};
  std::atomic<Function> m_last{nullptr};
};

// Marks the calling thread as handing a call on, for ReplacedHook::Next.
class HandingOn {
 public:
  explicit HandingOn(bool& flag) noexcept : m_flag(flag), m_outer(flag) { m_flag = true; }
  ~HandingOn() { m_flag = m_outer; }
  HandingOn(const HandingOn&) = delete;
  HandingOn& operator=(const HandingOn&) = delete;

 private:
  bool& m_flag;
  bool m_outer;
};

}  // namespace xmldom::shared
