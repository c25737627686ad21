// SPDX-License-Identifier: MIT
// Raising the DOM error exception, com::_com_error.
//
// A failed call carries the failing object's error information only when the
// object says (ISupportErrorInfo) that it sets it for the interface that was
// called; otherwise the code travels alone, so a stale description left on
// the thread by some earlier call can never be attached to this failure.
#pragma once

#include "ostrel/com/hresult.h"
#include "ostrel/com/unknown.h"
#include "ostrel/xml/export.h"

namespace ostrel::errors {

// Exported for the binding layer, which raises by the same rules.

// A negative result of calling `object` through the interface `iid`.
[[noreturn]] OSTREL_XML_API void RaiseDomError(com::HRESULT hr, com::IUnknown* object, const com::IID& iid);

// A failure reported by a plain function (string conversion) that leaves its
// description in the thread's error information.
[[noreturn]] OSTREL_XML_API void RaiseWithThreadErrorInfo(com::HRESULT hr);

// A call through, or with, an empty DOM pointer: E_POINTER, no error information.
[[noreturn]] OSTREL_XML_API void RaiseEmptyPointer();

}  // namespace ostrel::errors
