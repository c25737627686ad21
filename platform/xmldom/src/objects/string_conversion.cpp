// SPDX-License-Identifier: MIT
#include "objects/string_conversion.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "ostrel/com/code_page.h"

namespace xmldom::objects {

namespace {

// XML 1.0 Char, for UTF-16 code units (surrogates are checked by the UTF-8
// conversion).
bool IsXmlCharUnit(char16_t c) noexcept {
  if (c < 0x20) return c == 0x9 || c == 0xA || c == 0xD;
  return c != 0xFFFE && c != 0xFFFF;
}

// True when the eight bytes at `bytes` are all 0x20..0x7F, which XML holds:
// no byte borrows from the subtraction and none has its top bit set (a
// borrow passed on may flag a good byte, which the caller then looks at
// alone).
bool IsPrintableAscii(const char* bytes) noexcept {
  constexpr std::uint64_t kEachByte = 0x0101010101010101u;
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return (((word - 0x20 * kEachByte) | word) & (0x80 * kEachByte)) == 0;
}

HRESULT FailNotXmlChar(char16_t c) {
  char description[80];
  std::snprintf(description, sizeof description,
                "The text contains the character U+%04X, which XML cannot hold", static_cast<unsigned>(c));
  return Fail(com::E_INVALIDARG, description);
}

// The first unit ToUtf8Content refuses fails the text.
HRESULT CheckXmlCharUnits(std::u16string_view text) {
  for (const char16_t c : text) {
    if (!IsXmlCharUnit(c)) return FailNotXmlChar(c);
  }
  return S_OK;
}

// Text beyond ASCII is checked in UTF-16, as ToUtf8Content checks it: the
// same character fails first, with the same error.
HRESULT CheckNonAsciiUtf8Content(std::string_view utf8) {
  std::u16string wide;
  const HRESULT hr = com::Utf8ToUtf16(utf8, wide);
  if (hr == com::E_OUTOFMEMORY) throw std::bad_alloc();
  if (com::FAILED(hr)) return Fail(hr, "The text is not valid UTF-8");
  return CheckXmlCharUnits(wide);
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
  if (const HRESULT hr = CheckXmlCharUnits(text.view()); com::FAILED(hr)) return hr;
  return ToUtf8(text, out);
}

HRESULT CheckUtf8Content(std::string_view utf8) {
  std::size_t position = 0;
  while (position < utf8.size()) {
    if (utf8.size() - position >= sizeof(std::uint64_t) && IsPrintableAscii(utf8.data() + position)) {
      position += sizeof(std::uint64_t);
      continue;
    }
    const auto byte = static_cast<unsigned char>(utf8[position++]);
    if (byte >= 0x80) return CheckNonAsciiUtf8Content(utf8);
    if (!IsXmlCharUnit(byte)) return FailNotXmlChar(byte);
  }
  return S_OK;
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

}  // namespace xmldom::objects
