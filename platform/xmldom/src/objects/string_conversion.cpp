// SPDX-License-Identifier: MIT
#include "objects/string_conversion.h"

#include <cstdio>

#include "ostrel/com/code_page.h"

namespace xmldom::core {

namespace {

// XML 1.0 Char, for UTF-16 code units (surrogates are checked by the UTF-8
// conversion).
bool IsXmlCharUnit(char16_t c) noexcept {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c != 0xFFFE && c != 0xFFFF;
}

}  // namespace

bool HoldsOnlyXmlChars(std::u16string_view text) noexcept {
  for (const char16_t c : text) {
    if (!IsXmlCharUnit(c)) return false;
  }
  return true;
}

HRESULT ToUtf8(const com::BString& text, std::string& out) {
  if (text.view().find(u'\0') != std::u16string_view::npos) {
    return Fail(com::E_INVALIDARG, "The text contains the character U+0000, which XML cannot hold");
  }
  const HRESULT hr = com::Utf16ToUtf8(text.view(), out);
  if (com::FAILED(hr)) return Fail(hr, "The text is not valid UTF-16 (unpaired surrogate)");
  return S_OK;
}

HRESULT ToUtf8Content(const com::BString& text, std::string& out) {
  for (const char16_t c : text.view()) {
    if (!IsXmlCharUnit(c)) {
      char description[80];
      std::snprintf(description, sizeof description,
                    "The text contains the character U+%04X, which XML cannot hold",
                    static_cast<unsigned>(c));
      return Fail(com::E_INVALIDARG, description);
    }
  }
  return ToUtf8(text, out);
}

HRESULT PutString(std::string_view utf8, com::BString* out) {
  std::u16string wide;
  const HRESULT hr = com::Utf8ToUtf16(utf8, wide);
  if (com::FAILED(hr)) return Fail(hr, "The text held by the document is not valid UTF-8");
  *out = com::BString(std::move(wide));
  return S_OK;
}

HRESULT PutAbsent(com::BString* out) noexcept {
  *out = com::BString();
  return S_FALSE;
}

HRESULT PutOptional(const xmlChar* utf8, com::BString* out) {
  if (utf8 == nullptr) return PutAbsent(out);
  return PutString(View(utf8), out);
}

}  // namespace xmldom::core
