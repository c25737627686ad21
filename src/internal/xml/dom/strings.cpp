// SPDX-License-Identifier: MIT
#include "internal/xml/dom/strings.h"

#include "ostrel/com/code_page.h"
#include "internal/xml/errors/dom_error.h"

namespace ostrel::dom {

com::BString Wide(std::string_view narrow) {
  std::u16string wide;
  const com::HRESULT hr = com::NarrowToUtf16(narrow, wide);
  if (com::FAILED(hr)) errors::RaiseWithThreadErrorInfo(hr);
  return {std::move(wide)};
}

std::string Narrow(const com::BString& wide) {
  std::string narrow;
  if (wide.empty()) return narrow;
  const com::HRESULT hr = com::Utf16ToNarrow(wide.view(), narrow);
  if (com::FAILED(hr)) errors::RaiseWithThreadErrorInfo(hr);
  return narrow;
}

}  // namespace ostrel::dom
