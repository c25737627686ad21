// SPDX-License-Identifier: MIT
// The process code page and conversions to and from it that leave the
// thread's error information alone.
#pragma once

#include <string>
#include <string_view>

#include "conversion_result.h"

namespace com::detail {

// The iconv name of the current LC_CTYPE character set, "UTF-8" for C/POSIX.
// Valid until the next setlocale call.
std::string_view CurrentCodePage() noexcept;
bool IsUtf8(std::string_view code_page) noexcept;

// Replace `out` with the converted text. Throw std::bad_alloc.
ConversionResult ConvertToUtf16(std::string_view code_page, std::string_view narrow, std::u16string& out);
ConversionResult ConvertFromUtf16(std::string_view code_page, std::u16string_view wide, std::string& out);

}  // namespace com::detail
