// SPDX-License-Identifier: MIT
// The raw interface pointer behind a DOM pointer argument, so that the
// boundary helpers take counted pointers and plain interface pointers alike.
#pragma once

#include "ostrel/com/ptr.h"

namespace ostrel::dom {

template <class T>
T* Raw(const com::ComPtr<T>& pointer) noexcept {
  return pointer.get();
}

template <class T>
T* Raw(T* pointer) noexcept {
  return pointer;
}

}  // namespace ostrel::dom
