// SPDX-License-Identifier: MIT
// This thread's instance of one call site's cache.
//
// Hot call sites (every lookup, every new node, every conversion) keep
// caches per thread. A function-local thread_local object costs,
// in a shared library, a __tls_get_addr call and an initialisation check on
// every use; here each site keeps only a pointer in the initial-exec TLS
// model (one instruction to reach, eight bytes of the static TLS reserve)
// and makes its object on first use, freed when the thread ends.
//
//   WideCache& names = com::PerThread<WideCache, struct LookupNames>();
//
// `Site` names the call site; each distinct type gets its own instance.
#pragma once

#include <memory>

#include "ostrel/com/export.h"

namespace com {
namespace detail {

// Keeps `object` until the thread ends, and empties `slot` then.
OSTREL_COM_API void KeepUntilThreadEnds(std::shared_ptr<void> object, void** slot);

}  // namespace detail

template <class T, class Site>
T& PerThread() {
  static thread_local __attribute__((tls_model("initial-exec"))) void* instance = nullptr;
  if (instance == nullptr) {
    auto made = std::make_shared<T>();
    void* raw = made.get();
    detail::KeepUntilThreadEnds(std::move(made), &instance);
    instance = raw;
  }
  return *static_cast<T*>(instance);
}

}  // namespace com
