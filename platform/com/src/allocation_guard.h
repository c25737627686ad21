// SPDX-License-Identifier: MIT
// Keeps allocation failures from leaving the noexcept entry points.
#pragma once

#include <new>
#include <stdexcept>

#include "ostrel/com/error_info.h"
#include "ostrel/com/hresult.h"

namespace com::detail {

// Runs `body`, which returns an HRESULT, and turns an allocation failure into
// E_OUTOFMEMORY. The thread's error information is cleared then, since a
// description from an earlier failure would mislead and a new one cannot be
// allocated.
template <class Body>
HRESULT GuardAllocation(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  SetErrorInfo(nullptr);
  return E_OUTOFMEMORY;
}

}  // namespace com::detail
