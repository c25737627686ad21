#include "ostrel/xml/dom/wide_cache.h"

#include <langinfo.h>

#include <utility>

#include "ostrel/com/code_page.h"
#include "ostrel/com/error_info.h"
#include "ostrel/com/ptr.h"
#include "ostrel/xml/errors/dom_error.h"

namespace ostrel::dom {
namespace {

// The character set the conversion of the moment uses (see code_page.h).
std::string_view LocaleCharacterSet() noexcept {
  const char* set = nl_langinfo(CODESET);
  return set != nullptr ? set : "";
}

}  // namespace

const com::BString& WideCache::Convert(std::string_view narrow) {
  if (Holds(narrow)) return wide_;
  const com::HRESULT hr = Update(narrow);
  if (com::FAILED(hr)) errors::RaiseWithThreadErrorInfo(hr);
  return wide_;
}

const com::BString* WideCache::TryConvert(std::string_view narrow) {
  if (Holds(narrow)) return &wide_;
  // A failed conversion describes itself in the thread's error information;
  // the caller treats the failure as an answer, so the previous information
  // is put back.
  com::IErrorInfo* previous = nullptr;
  com::GetErrorInfo(&previous);
  const auto held = com::ComPtr<com::IErrorInfo>::Attach(previous);
  const com::HRESULT hr = Update(narrow);
  com::SetErrorInfo(held.get());
  return com::SUCCEEDED(hr) ? &wide_ : nullptr;
}

bool WideCache::Holds(std::string_view narrow) const noexcept {
  return valid_ && narrow == narrow_ && LocaleCharacterSet() == codePage_;
}

com::HRESULT WideCache::Update(std::string_view narrow) {
  valid_ = false;
  std::u16string wide = wide_.Release();  // keeps its buffer for the new text
  const com::HRESULT hr = com::NarrowToUtf16(narrow, wide);
  if (com::FAILED(hr)) return hr;
  narrow_.assign(narrow);
  codePage_.assign(LocaleCharacterSet());
  wide_ = com::BString(std::move(wide));
  valid_ = true;
  return com::S_OK;
}

}  // namespace ostrel::dom
