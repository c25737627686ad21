// SPDX-License-Identifier: MIT
#include "ostrel/binding/text_encoding.h"

#include "internal/binding/com_check.h"
#include "ostrel/com/code_page.h"

namespace ostrel::binding::text {

std::string NarrowFromUtf8(std::string_view utf8) {
  if (IsAscii(utf8) || com::ProcessCodePageIsUtf8()) return std::string(utf8);
  std::u16string wide;
  RaiseIfFailed(com::Utf8ToUtf16(utf8, wide));
  std::string narrow;
  RaiseIfFailed(com::Utf16ToNarrow(wide, narrow));
  return narrow;
}

// Text that is not valid in the code page (bytes that are no UTF-8 in a
// UTF-8 code page) fails here as it would at the DOM boundary, instead of
// reaching a value check as it stands.
std::string Utf8FromNarrow(std::string_view narrow) {
  if (com::NarrowIsUtf8(narrow)) return std::string(narrow);
  std::u16string wide;
  RaiseIfFailed(com::NarrowToUtf16(narrow, wide));
  std::string utf8;
  RaiseIfFailed(com::Utf16ToUtf8(wide, utf8));
  return utf8;
}

}  // namespace ostrel::binding::text
