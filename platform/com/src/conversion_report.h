// SPDX-License-Identifier: MIT
// Error information for text that could not be converted.
#pragma once

#include <string_view>

#include "conversion_result.h"
#include "ostrel/com/hresult.h"

namespace com::detail {

// Set the thread's error information to a description that shows the text
// around the failure and says what failed there; return the failure's HRESULT
// (E_NO_UNICODE_TRANSLATION, or E_FAIL when iconv lacks the code page).
// Throw std::bad_alloc.
HRESULT ReportNarrowToUtf16Failure(const ConversionResult& result, std::string_view narrow,
                                   std::string_view code_page);
HRESULT ReportUtf16ToNarrowFailure(const ConversionResult& result, std::u16string_view wide,
                                   std::string_view code_page);

}  // namespace com::detail
