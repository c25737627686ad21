// SPDX-License-Identifier: MIT
// Failure reporting of the node layer: every failing DOM call sets the
// thread's error information with a readable description and returns its
// HRESULT; no C++ exception leaves a DOM method.
#pragma once

#include <new>
#include <stdexcept>
#include <string_view>

#include "ostrel/com/error_info.h"
#include "ostrel/com/hresult.h"
#include "ostrel/xmldom/interfaces.h"
#include "shared/allocation_watch.h"

// The result codes the service's methods return, by their short names in
// every layer of the service (interfaces.h names HRESULT so already).
namespace xmldom {

using com::E_FAIL;
using com::E_INVALIDARG;
using com::E_NOINTERFACE;
using com::E_NOTIMPL;
using com::E_OUTOFMEMORY;
using com::E_POINTER;
using com::S_FALSE;
using com::S_OK;

}  // namespace xmldom

namespace xmldom::tree {

// Sets the error information (UTF-8 description) and returns `hr`.
inline HRESULT Fail(HRESULT hr, std::string_view description) noexcept {
  return com::ReportErrorUtf8(hr, IXMLDOMNode::iid, description);
}

inline HRESULT FailNullOut() noexcept { return Fail(E_POINTER, "The result pointer is null"); }
inline HRESULT FailNullArgument() noexcept { return Fail(E_INVALIDARG, "A required argument is null"); }

// A libxml2 allocation's result, or std::bad_alloc when it failed (Guarded
// turns that into E_OUTOFMEMORY).
template <class T>
T* Checked(T* p) {
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

// Runs a method body, turning an escaping allocation failure into
// E_OUTOFMEMORY; so is an allocation libxml2 failed without saying so (it
// may then have left a node without its name or text), whatever the body
// made of it.
template <class Body>
HRESULT Guarded(Body&& body) noexcept {
  const shared::ScopedAllocationWatch allocations;
  try {
    const HRESULT hr = body();
    if (!allocations.failed()) return hr;
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
  return Fail(E_OUTOFMEMORY, "Out of memory");
}

}  // namespace xmldom::tree
