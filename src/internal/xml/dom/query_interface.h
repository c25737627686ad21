// SPDX-License-Identifier: MIT
// Asking a DOM object for another of its interfaces.
//
// As<T> gives an empty pointer when the object is empty or refuses the
// interface (E_NOINTERFACE); any other failure of the request raises the DOM
// error exception with its code. Asking for a base interface of the one held
// needs no request at all.
#pragma once

#include <type_traits>

#include "ostrel/com/hresult.h"
#include "ostrel/com/ptr.h"
#include "internal/xml/dom/pointer.h"
#include "internal/xml/errors/dom_error.h"

namespace ostrel::dom {

template <class T, class P>
com::ComPtr<T> As(const P& object) {
  auto* const source = Raw(object);
  using Source = std::remove_pointer_t<decltype(source)>;
  if constexpr (std::is_base_of_v<T, Source>) {
    return com::ComPtr<T>(static_cast<T*>(source));
  } else {
    if (source == nullptr) return {};
    void* out = nullptr;
    const com::HRESULT hr = source->QueryInterface(T::iid, &out);
    if (hr == com::E_NOINTERFACE) return {};
    if (com::FAILED(hr)) errors::RaiseDomError(hr, source, com::IUnknown::iid);
    return com::ComPtr<T>::Attach(static_cast<T*>(out));
  }
}

// The DOM service's object behind one of its private interfaces, asked of
// `object` with `iid`: a borrowed pointer (no reference added), or null when
// the object is empty or does not offer the interface.
template <class Service>
Service* PrivateService(com::IUnknown* object, const com::IID& iid) {
  if (object == nullptr) return nullptr;
  void* service = nullptr;
  if (com::FAILED(object->QueryInterface(iid, &service))) return nullptr;
  return static_cast<Service*>(service);
}

}  // namespace ostrel::dom
