// SPDX-License-Identifier: MIT
#include "internal/xml/errors/dom_error.h"

#include "ostrel/com/com_error.h"
#include "ostrel/com/error_info.h"
#include "ostrel/com/ptr.h"

namespace ostrel::errors {
namespace {

// The thread's error information, taken over (and cleared from the thread).
com::ComPtr<com::IErrorInfo> TakeThreadErrorInfo() {
  com::IErrorInfo* info = nullptr;
  // S_FALSE, the answer when the thread holds nothing, is a success code, so only an exact S_OK
  // counts.
  if (com::GetErrorInfo(&info) != com::S_OK) return {};
  return com::ComPtr<com::IErrorInfo>::Attach(info);
}

// False for a null object or one without ISupportErrorInfo, so RaiseDomError then throws the bare
// code.
bool OffersErrorInfo(com::IUnknown* object, const com::IID& iid) {
  if (object == nullptr) return false;
  void* out = nullptr;
  if (com::FAILED(object->QueryInterface(com::ISupportErrorInfo::iid, &out)) || out == nullptr) return false;
  const auto support = com::ComPtr<com::ISupportErrorInfo>::Attach(static_cast<com::ISupportErrorInfo*>(out));
  // A "no" arrives as S_FALSE, which SUCCEEDED would accept.
  return support->InterfaceSupportsErrorInfo(iid) == com::S_OK;
}

}  // namespace

void RaiseDomError(com::HRESULT hr, com::IUnknown* object, const com::IID& iid) {
  // Thrown before anything is taken, so the thread's error information stays where it was.
  if (!OffersErrorInfo(object, iid)) throw com::_com_error(hr);
  const com::ComPtr<com::IErrorInfo> info = TakeThreadErrorInfo();
  throw com::_com_error(hr, info.get());
}

// There is no object to ask here, so call it directly after the failure, as WideCache::Convert
// does.
void RaiseWithThreadErrorInfo(com::HRESULT hr) {
  const com::ComPtr<com::IErrorInfo> info = TakeThreadErrorInfo();
  throw com::_com_error(hr, info.get());
}

void RaiseEmptyPointer() { throw com::_com_error(com::E_POINTER); }

}  // namespace ostrel::errors
