// SPDX-License-Identifier: MIT
#include "internal/binding/com_check.h"

#include "ostrel/com/com_error.h"
#include "ostrel/com/error_info.h"
#include "ostrel/com/ptr.h"

namespace ostrel::binding {

void RaiseIfFailed(com::HRESULT hr) {
  if (!com::FAILED(hr)) return;
  com::IErrorInfo* info = nullptr;
  // The test is against S_OK, not FAILED, because GetErrorInfo answers S_FALSE, a success code,
  // when the thread holds no error object; info is null then.
  if (com::GetErrorInfo(&info) != com::S_OK) throw com::_com_error(hr);
  const auto owned = com::ComPtr<com::IErrorInfo>::Attach(info);
  throw com::_com_error(hr, owned.get());
}

}  // namespace ostrel::binding
