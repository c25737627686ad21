// SPDX-License-Identifier: MIT
#include "ostrel/com/error_info.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <utility>

#include "allocation_guard.h"
#include "ostrel/com/ptr.h"
#include "utf_transcode.h"

namespace com {
namespace {

// The error-information object: a description and the interface that failed.
class ErrorInformation final : public IErrorInfo {
 public:
  ErrorInformation(std::u16string description, const IID& iid)
      : m_description(std::move(description)), m_iid(iid) {}
  ErrorInformation(const ErrorInformation&) = delete;
  ErrorInformation& operator=(const ErrorInformation&) = delete;

  HRESULT QueryInterface(const IID& iid, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (iid == IUnknown::iid || iid == IErrorInfo::iid) {
      // One object, one IUnknown: the same pointer for both.
      *out = static_cast<IErrorInfo*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }

  std::uint32_t AddRef() override { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }

  std::uint32_t Release() override {
    // acq_rel: the thread that deletes sees every other thread's last use.
    const std::uint32_t remaining = m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (remaining == 0) delete this;
    return remaining;
  }

  HRESULT GetDescription(BString* out) override {
    if (out == nullptr) return E_POINTER;
    return detail::GuardAllocation([&] {
      *out = BString(std::u16string(m_description));
      return S_OK;
    });
  }

  HRESULT GetGUID(IID* out) override {
    if (out == nullptr) return E_POINTER;
    *out = m_iid;
    return S_OK;
  }

 private:
  ~ErrorInformation() = default;  // through Release only

  std::atomic<std::uint32_t> m_count{1};
  const std::u16string m_description;
  const IID m_iid;
};

ComPtr<IErrorInfo>& ThreadSlot() noexcept {
  thread_local ComPtr<IErrorInfo> slot;
  return slot;
}

}  // namespace

HRESULT SetErrorInfo(IErrorInfo* info) noexcept {
  ThreadSlot() = info;
  return S_OK;
}

HRESULT GetErrorInfo(IErrorInfo** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = ThreadSlot().Detach();
  return *out != nullptr ? S_OK : S_FALSE;
}

HRESULT CreateErrorInfo(std::u16string_view description, const IID& iid, IErrorInfo** out) noexcept {
  if (out == nullptr) return E_POINTER;
  *out = nullptr;
  return detail::GuardAllocation([&] {
    *out = new (std::nothrow) ErrorInformation(std::u16string(description), iid);
    return *out != nullptr ? S_OK : E_OUTOFMEMORY;
  });
}

HRESULT ReportError(HRESULT hr, const IID& iid, std::u16string_view description) noexcept {
  IErrorInfo* info = nullptr;
  if (FAILED(CreateErrorInfo(description, iid, &info))) return hr;  // the slot is cleared then
  SetErrorInfo(info);
  info->Release();
  return hr;
}

HRESULT ReportErrorUtf8(HRESULT hr, const IID& iid, std::string_view description) noexcept {
  std::u16string wide;
  // A message is for people: a stray invalid byte shows as an escape rather
  // than costing the whole description.
  const HRESULT converted = detail::GuardAllocation([&] {
    detail::AppendUtf8AsUtf16(description, wide, detail::InvalidSequence::Escape);
    return S_OK;
  });
  if (FAILED(converted)) return hr;
  return ReportError(hr, iid, wide);
}

}  // namespace com
