// SPDX-License-Identifier: MIT
#include "internal/xml/dom/wide_cache.h"

#include <langinfo.h>

#include <algorithm>
#include <utility>

#include "ostrel/com/code_page.h"
#include "ostrel/com/error_info.h"
#include "ostrel/com/ptr.h"
#include "internal/xml/errors/dom_error.h"

namespace ostrel::dom {
namespace {

// The character set the conversion of the moment uses (see code_page.h).
std::string_view LocaleCharacterSet() noexcept {
  const char* set = nl_langinfo(CODESET);
  return set != nullptr ? set : "";
}

const com::BString& EmptyWide() {
  static const com::BString empty{std::u16string()};
  return empty;
}

}  // namespace

const com::BString& WideCache::Convert(std::string_view narrow) {
  if (const com::BString* cached = Cached(narrow)) return *cached;
  const com::BString* converted = nullptr;
  const com::HRESULT hr = Update(narrow, converted);
  if (com::FAILED(hr)) errors::RaiseWithThreadErrorInfo(hr);
  return *converted;
}

const com::BString* WideCache::TryConvert(std::string_view narrow) {
  if (const com::BString* cached = Cached(narrow)) return cached;
  // A failed conversion describes itself in the thread's error information;
  // the caller treats the failure as an answer, so the previous information
  // is put back.
  com::IErrorInfo* previous = nullptr;
  com::GetErrorInfo(&previous);
  const auto held = com::ComPtr<com::IErrorInfo>::Attach(previous);
  const com::BString* converted = nullptr;
  const com::HRESULT hr = Update(narrow, converted);
  com::SetErrorInfo(held.get());
  return com::SUCCEEDED(hr) ? converted : nullptr;
}

const com::BString* WideCache::Cached(std::string_view narrow) {
  // The empty string is empty in every code page and takes no entry.
  if (narrow.empty()) return &EmptyWide();
  const std::string_view codePage = LocaleCharacterSet();
  if (codePage != m_codePage) {
    for (Entry& entry : m_entries) entry.wide = com::BString::Absent();
    m_codePage.assign(codePage);
    return nullptr;
  }
  for (Entry& entry : m_entries) {
    if (!entry.wide.IsAbsent() && entry.narrow == narrow) {
      entry.lastUse = ++m_uses;
      return &entry.wide;
    }
  }
  return nullptr;
}

com::HRESULT WideCache::Update(std::string_view narrow, const com::BString*& converted) {
  Entry& oldest = *std::min_element(m_entries.begin(), m_entries.end(),
                                    [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
  std::u16string wide = oldest.wide.Release();  // keeps its buffer for the new text
  const com::HRESULT hr = com::NarrowToUtf16(narrow, wide);
  if (com::FAILED(hr)) return hr;
  oldest.narrow.assign(narrow);
  oldest.wide = com::BString(std::move(wide));
  oldest.lastUse = ++m_uses;
  converted = &oldest.wide;
  return com::S_OK;
}

}  // namespace ostrel::dom
