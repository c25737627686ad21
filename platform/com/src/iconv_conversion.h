// SPDX-License-Identifier: MIT
// Conversion between a character set known to iconv and UTF-16.
//
// Each thread keeps one open converter per character set and direction, and
// closes them when it exits. Converters are opened without "//TRANSLIT" or
// "//IGNORE": a character the target set cannot hold fails the conversion.
#pragma once

#include <string>
#include <string_view>

#include "conversion_result.h"

namespace com::detail {

// Append the converted text to `out`; a failure's position is in input code
// units (bytes, or UTF-16 units). Throw std::bad_alloc.
ConversionResult IconvToUtf16(std::string_view code_page, std::string_view narrow, std::u16string& out);
ConversionResult IconvFromUtf16(std::string_view code_page, std::u16string_view wide, std::string& out);

}  // namespace com::detail
