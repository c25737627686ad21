// SPDX-License-Identifier: MIT
// The process-wide transformation limits.
#include <mutex>

#include "ostrel/xmldom.h"

namespace xmldom {
namespace {

// Keeps one set of limits for the whole process; reading and replacing copy the whole struct under
// the mutex, so a reader never gets a mix of old and new values.
std::mutex limits_mutex;
TransformLimits limits;

}  // namespace

TransformLimits GetTransformLimits() noexcept {
  const std::lock_guard<std::mutex> lock(limits_mutex);
  return limits;
}

void SetTransformLimits(const TransformLimits& new_limits) noexcept {
  const std::lock_guard<std::mutex> lock(limits_mutex);
  limits = new_limits;
}

}  // namespace xmldom
