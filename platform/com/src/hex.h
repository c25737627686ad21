// SPDX-License-Identifier: MIT
// Upper-case hexadecimal digits for escapes and code points in messages.
#pragma once

#include <string_view>

namespace com::detail {

// Appends the low `digits` hex digits of `value` to `out`.
template <class String>
void AppendHex(String& out, unsigned value, int digits) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
    out.push_back(static_cast<typename String::value_type>(kDigits[(value >> shift) & 0xFu]));
  }
}

}  // namespace com::detail
