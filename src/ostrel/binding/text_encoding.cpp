// SPDX-License-Identifier: MIT
#include "ostrel/binding/text_encoding.h"

#include "com_check.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding::text {

// ASCII text, and any text when the process code page is UTF-8, is returned as it came. Other text
// goes through UTF-16 in two conversions, and each result is checked before its output is used.
std::string NarrowFromUtf8(std::string_view utf8) {
  if (IsAscii(utf8) || com::ProcessCodePageIsUtf8()) return std::string(utf8);
  std::u16string wide;
  RaiseIfFailed(com::Utf8ToUtf16(utf8, wide));
  std::string narrow;
  RaiseIfFailed(com::Utf16ToNarrow(wide, narrow));
  return narrow;
}

std::string Utf8FromNarrow(std::string_view narrow) {
  if (IsAscii(narrow) || com::ProcessCodePageIsUtf8()) return std::string(narrow);
  std::u16string wide;
  RaiseIfFailed(com::NarrowToUtf16(narrow, wide));
  std::string utf8;
  RaiseIfFailed(com::Utf16ToUtf8(wide, utf8));
  return utf8;
}

}  // namespace ostrel::binding::text
