// SPDX-License-Identifier: MIT
// Names and locations quoted in descriptions: 'text'.
#pragma once

#include <string>
#include <string_view>

namespace xmldom::shared {

// Built by appending: "'" + std::string(...) trips a GCC 12 -Wrestrict false positive.
inline std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace xmldom::shared
