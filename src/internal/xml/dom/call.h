// SPDX-License-Identifier: MIT
// Calling the DOM service.
//
// Every DOM call of the library goes through Call or Get, which make one
// line of intent out of a COM call:
//
//   dom::Call(parent, &IXMLDOMNode::appendChild, child.get(), added.Receive());
//   const std::string name = dom::Narrow(dom::Get(node, &IXMLDOMNode::get_nodeName));
//   const IXMLDOMNodePtr first = dom::Get(node, &IXMLDOMNode::get_firstChild);
//
// Both raise com::_com_error with E_POINTER (and no error information) when
// the object pointer is empty, and with the call's code when it is negative,
// carrying the failing object's error information when the object offers it
// for the called interface (the interface that declares the method). Call
// returns the non-negative code (S_FALSE tells "none" apart where it matters).
//
// Get passes every argument but the last and gives back the last
// (out-)parameter: a counted pointer for an interface out-parameter, the
// value itself otherwise (com::BString, bool, std::int32_t, ...).
//
// Require turns an empty pointer argument into the E_POINTER failure before
// the call is made, for arguments that must not be empty.
#pragma once

#include <tuple>
#include <type_traits>
#include <utility>

#include "internal/xml/dom/pointer.h"
#include "internal/xml/errors/dom_error.h"
#include "ostrel/com/hresult.h"
#include "ostrel/com/ptr.h"
#include "ostrel/xmldom.h"

namespace ostrel::dom {

template <class P, class I, class... Params, class... Args>
com::HRESULT Call(const P& object, com::HRESULT (I::*method)(Params...), Args&&... args) {
  I* const target = Raw(object);
  if (target == nullptr) errors::RaiseEmptyPointer();
  const com::HRESULT hr = (target->*method)(std::forward<Args>(args)...);
  if (com::FAILED(hr)) errors::RaiseDomError(hr, target, I::iid);
  return hr;
}

namespace detail {

template <class... Params>
using LastParam = std::tuple_element_t<sizeof...(Params) - 1, std::tuple<Params...>>;

// What Get hands back for an out-parameter of type Out*.
template <class Out>
struct OutValue {
  using Type = Out;
  static Out* Slot(Type& value) noexcept { return &value; }
};

template <class Interface>
struct OutValue<Interface*> {
  using Type = com::ComPtr<Interface>;
  static Interface** Slot(Type& value) noexcept { return value.Receive(); }
};

}  // namespace detail

template <class P, class I, class... Params, class... Args>
auto Get(const P& object, com::HRESULT (I::*method)(Params...), Args&&... args) {
  using Out = detail::OutValue<std::remove_pointer_t<detail::LastParam<Params...>>>;
  typename Out::Type result{};
  Call(object, method, std::forward<Args>(args)..., Out::Slot(result));
  return result;
}

// Whether `node` is an element.
inline bool IsElement(const xmldom::IXMLDOMNodePtr& node) {
  return Get(node, &xmldom::IXMLDOMNode::get_nodeType) == xmldom::NODE_ELEMENT;
}

template <class P>
auto* Require(const P& pointer) {
  auto* const raw = Raw(pointer);
  if (raw == nullptr) errors::RaiseEmptyPointer();
  return raw;
}

}  // namespace ostrel::dom
