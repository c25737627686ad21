// SPDX-License-Identifier: MIT
// Failed calls of the COM stand-in and the DOM service become
// com::_com_error by the library's rules (internal/xml/errors/dom_error.h):
// a DOM call's failure carries error information only when the object says
// it sets it for the interface called, so a stale description left on the
// thread can never be attached; a plain function's failure (a string
// conversion, a value check) carries the description it left on the thread.
#pragma once

#include "internal/xml/errors/dom_error.h"
#include "ostrel/com/com_error.h"
#include "ostrel/com/hresult.h"
#include "ostrel/com/ptr.h"

namespace ostrel::binding {

// A call of `object` through its interface T.
template <class T>
void RaiseIfFailed(com::HRESULT hr, T* object) {
  if (com::FAILED(hr)) errors::RaiseDomError(hr, object, T::iid);
}
template <class T>
void RaiseIfFailed(com::HRESULT hr, const com::ComPtr<T>& object) {
  RaiseIfFailed(hr, object.get());
}

// A plain function's result.
inline void RaiseIfFailed(com::HRESULT hr) {
  if (com::FAILED(hr)) errors::RaiseWithThreadErrorInfo(hr);
}

// An object that does not offer the interface asked for: E_NOINTERFACE,
// without error information (no call of the object set any; the DOM
// service's objects say they support it for every interface).
[[noreturn]] inline void RaiseNoInterface() { throw com::_com_error(com::E_NOINTERFACE); }

}  // namespace ostrel::binding
