// SPDX-License-Identifier: MIT
// Between the UTF-8 of generated code and the process code page of the
// library's narrow strings.
#pragma once

#include <string>
#include <string_view>

#include "ostrel/binding/export.h"

namespace ostrel::binding::text {

constexpr bool IsAscii(std::string_view text) noexcept {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// Generated code holds names, enumerations and fixed values as UTF-8, the
// library speaks the process code page; ASCII is the same in both. A text
// the other side cannot hold raises com::_com_error
// (E_NO_UNICODE_TRANSLATION), as everywhere in the library.
OSTREL_BINDING_API std::string NarrowFromUtf8(std::string_view utf8);
OSTREL_BINDING_API std::string Utf8FromNarrow(std::string_view narrow);

}  // namespace ostrel::binding::text
