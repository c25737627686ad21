// SPDX-License-Identifier: MIT
// IUnknown and ISupportErrorInfo for the node layer's helper objects (node
// lists, attribute maps, parse errors): one interface, a count, deleted when
// the count reaches zero.
#pragma once

#include <cstdint>

#include "objects/failure.h"

namespace xmldom::objects {

template <class Interface>
class HelperObject : public Interface, public com::ISupportErrorInfo {
 public:
  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == com::IUnknown::iid || iid == Interface::iid) {
      *out = static_cast<Interface*>(this);
    } else if (iid == com::ISupportErrorInfo::iid) {
      *out = static_cast<com::ISupportErrorInfo*>(this);
    } else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ++m_count;
    return S_OK;
  }
  std::uint32_t AddRef() override { return ++m_count; }
  std::uint32_t Release() override {
    const std::uint32_t remaining = --m_count;
    if (remaining == 0) delete this;
    return remaining;
  }
  HRESULT InterfaceSupportsErrorInfo(const IID&) override { return S_OK; }

 protected:
  HelperObject() = default;
  virtual ~HelperObject() = default;
  HelperObject(const HelperObject&) = delete;
  HelperObject& operator=(const HelperObject&) = delete;

 private:
  std::uint32_t m_count = 1;
};

}  // namespace xmldom::objects
