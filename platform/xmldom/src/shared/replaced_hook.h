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
    if (first_.load(std::memory_order_relaxed) == nullptr) first_.store(current, std::memory_order_release);
    last_.store(current, std::memory_order_release);
  }

  // Where to hand a call on to. `came_back` is true when the call reached the
  // dispatcher again while it was handing on (a host's hook that hands on to
  // what it found, which was us): then it ends at the first function instead
  // of going round for ever.
  Function Next(bool came_back) const noexcept {
    return (came_back ? first_ : last_).load(std::memory_order_acquire);
  }

 private:
  std::atomic<Function> first_{nullptr};
  std::atomic<Function> last_{nullptr};
};

// Marks the calling thread as handing a call on, for ReplacedHook::Next.
class HandingOn {
 public:
  explicit HandingOn(bool& flag) noexcept : flag_(flag), outer_(flag) { flag_ = true; }
  ~HandingOn() { flag_ = outer_; }
  HandingOn(const HandingOn&) = delete;
  HandingOn& operator=(const HandingOn&) = delete;

 private:
  bool& flag_;
  bool outer_;
};

}  // namespace xmldom::shared
