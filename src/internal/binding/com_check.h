// SPDX-License-Identifier: MIT
// Failed calls of the COM stand-in and the DOM service become
// com::_com_error, carrying the thread's error information.
#pragma once

#include "ostrel/com/hresult.h"

namespace ostrel::binding {

void RaiseIfFailed(com::HRESULT hr);

}  // namespace ostrel::binding
