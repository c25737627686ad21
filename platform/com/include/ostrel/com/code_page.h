// SPDX-License-Identifier: MIT
// Conversion between narrow strings in the process code page and UTF-16.
//
// The process code page is the character set of the current LC_CTYPE locale
// (nl_langinfo(CODESET)); the plain C/POSIX locale, whose set is 7-bit ASCII,
// is read as UTF-8. UTF-8 has a hand-written path; other sets go through
// iconv with one converter cached per thread and set.
//
// Nothing is substituted: a byte sequence that is invalid in the code page, or
// a character the code page cannot hold, fails with E_NO_UNICODE_TRANSLATION
// and sets the thread's error information to a description naming the text.
// Allocation failure gives E_OUTOFMEMORY. On failure `out` is unspecified.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "ostrel/com/export.h"
#include "ostrel/com/hresult.h"

namespace com {

// Narrow text in the process code page to UTF-16.
OSTREL_COM_API HRESULT NarrowToUtf16(std::string_view narrow, std::u16string& out) noexcept;
// UTF-16 to narrow text in the process code page.
OSTREL_COM_API HRESULT Utf16ToNarrow(std::u16string_view wide, std::string& out) noexcept;

// Strict UTF-8 <-> UTF-16 (no overlongs, no surrogates in UTF-8, no unpaired
// surrogates in UTF-16).
OSTREL_COM_API HRESULT Utf8ToUtf16(std::string_view utf8, std::u16string& out) noexcept;
OSTREL_COM_API HRESULT Utf16ToUtf8(std::u16string_view wide, std::string& out) noexcept;

// True when `narrow`, text in the process code page, is byte for byte the
// UTF-8 form of the same characters, so that it can be used as UTF-8 as it
// is: ASCII in a code page that holds ASCII as itself, or valid UTF-8 in a
// UTF-8 code page. False leaves it to NarrowToUtf16, which converts the
// text or says why it cannot.
OSTREL_COM_API bool NarrowIsUtf8(std::string_view narrow) noexcept;
// The same for several texts at once: the code page is looked at once.
OSTREL_COM_API bool NarrowIsUtf8(std::initializer_list<std::string_view> texts) noexcept;

// The name of the process code page as iconv knows it ("UTF-8" for C/POSIX).
OSTREL_COM_API std::string ProcessCodePage();
// True when the process code page is UTF-8 (narrow text is then UTF-8).
OSTREL_COM_API bool ProcessCodePageIsUtf8() noexcept;

}  // namespace com
