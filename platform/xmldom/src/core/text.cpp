/*
 * Converts strings between UTF-16 and UTF-8 and returns the matching HRESULT: a conversion that
 * fails goes through Fail with a message, and PutOptional chooses between PutAbsent and PutString.
 */
#include "core/text.h"

#include "ostrel/com/code_page.h"

namespace xmldom::core {

HRESULT ToUtf8(const com::BString& text, std::string& out) {
  const HRESULT hr = com::Utf16ToUtf8(text.view(), out);
  if (com::FAILED(hr)) return Fail(hr, "The text is not valid UTF-16 (unpaired surrogate)");
  return S_OK;
}

HRESULT PutString(std::string_view utf8, com::BString* out) {
  std::u16string wide;
  const HRESULT hr = com::Utf8ToUtf16(utf8, wide);
  // *out is not assigned on this path.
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
