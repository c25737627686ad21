// SPDX-License-Identifier: MIT
// A counted smart pointer to one COM interface.
//
// Copying adds a reference, destroying or overwriting releases one. Building
// one from a pointer to another interface asks QueryInterface: E_NOINTERFACE
// leaves it empty, any other failure throws _com_error with that code. A call
// through an empty pointer (operator->) throws _com_error with E_POINTER.
#pragma once

#include <cstddef>
#include <type_traits>
#include <utility>

#include "ostrel/com/com_error.h"
#include "ostrel/com/unknown.h"

namespace com {

template <class T>
class ComPtr {
 public:
  using Interface = T;

  ComPtr() noexcept = default;
  ComPtr(std::nullptr_t) noexcept {}  // NOLINT(google-explicit-constructor)
  // Adds a reference to `p`.
  ComPtr(T* p) noexcept : m_p(p) {  // NOLINT(google-explicit-constructor)
    if (m_p != nullptr) m_p->AddRef();
  }
  // From another interface: a static conversion when U derives from T,
  // otherwise QueryInterface.
  template <class U, class = std::enable_if_t<!std::is_same_v<T, U>>>
  ComPtr(U* p) {  // NOLINT(google-explicit-constructor)
    Assign(p);
  }
  ComPtr(const ComPtr& other) noexcept : ComPtr(other.m_p) {}
  ComPtr(ComPtr&& other) noexcept : m_p(std::exchange(other.m_p, nullptr)) {}
  template <class U, class = std::enable_if_t<!std::is_same_v<T, U>>>
  ComPtr(const ComPtr<U>& other) {  // NOLINT(google-explicit-constructor)
    Assign(other.get());
  }
  ~ComPtr() { Reset(); }

  ComPtr& operator=(const ComPtr& other) noexcept {  // NOLINT(bugprone-unhandled-self-assignment)
    ComPtr(other).Swap(*this);  // adds the new reference before releasing the old
    return *this;
  }
  ComPtr& operator=(ComPtr&& other) noexcept {
    ComPtr(std::move(other)).Swap(*this);
    return *this;
  }
  ComPtr& operator=(T* p) noexcept {
    ComPtr(p).Swap(*this);
    return *this;
  }
  ComPtr& operator=(std::nullptr_t) noexcept {
    Reset();
    return *this;
  }
  template <class U, class = std::enable_if_t<!std::is_same_v<T, U>>>
  ComPtr& operator=(U* p) {
    ComPtr(p).Swap(*this);
    return *this;
  }
  template <class U, class = std::enable_if_t<!std::is_same_v<T, U>>>
  ComPtr& operator=(const ComPtr<U>& other) {
    ComPtr(other).Swap(*this);
    return *this;
  }

  // Takes over a reference the caller already owns (no AddRef).
  static ComPtr Attach(T* p) noexcept {
    ComPtr result;
    result.m_p = p;
    return result;
  }
  // Gives up the reference without releasing it.
  T* Detach() noexcept { return std::exchange(m_p, nullptr); }
  // For out-parameters: releases the current reference and returns the slot.
  T** Receive() noexcept {
    Reset();
    return &m_p;
  }
  void Reset() noexcept {
    if (T* p = std::exchange(m_p, nullptr)) p->Release();
  }
  void Swap(ComPtr& other) noexcept { std::swap(m_p, other.m_p); }

  T* get() const noexcept { return m_p; }
  T* operator->() const {
    if (m_p == nullptr) throw _com_error(E_POINTER);
    return m_p;
  }
  explicit operator bool() const noexcept { return m_p != nullptr; }

  friend bool operator==(const ComPtr& a, const ComPtr& b) noexcept { return a.m_p == b.m_p; }
  friend bool operator==(const ComPtr& a, std::nullptr_t) noexcept { return a.m_p == nullptr; }
  friend bool operator==(const ComPtr& a, const T* b) noexcept { return a.m_p == b; }

 private:
  template <class U>
  void Assign(U* p) {
    if (p == nullptr) return;
    // IUnknown is always asked for, so that it gives the object's identity.
    if constexpr (std::is_base_of_v<T, U> && !std::is_same_v<T, IUnknown>) {
      m_p = p;
      m_p->AddRef();
    } else {
      void* out = nullptr;
      const HRESULT hr = p->QueryInterface(T::iid, &out);
      if (hr == E_NOINTERFACE) return;
      if (FAILED(hr)) throw _com_error(hr);
      m_p = static_cast<T*>(out);
    }
  }

  T* m_p = nullptr;
};

// True when both pointers reach the same object (compared through IUnknown).
// Two empty pointers are the same; an empty and a set one differ.
template <class A, class B>
bool SameObject(A* a, B* b) {
  if (static_cast<const void*>(a) == static_cast<const void*>(b)) return true;
  if (a == nullptr || b == nullptr) return false;
  const ComPtr<IUnknown> ua(a);
  const ComPtr<IUnknown> ub(b);
  return ua.get() == ub.get();
}

}  // namespace com
