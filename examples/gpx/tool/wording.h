// SPDX-License-Identifier: MIT
// Small pieces of the tool's messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gpxtool {

// "1 segment", "2 segments": English plurals of the nouns the tool counts
// take an "s".
inline std::string Counted(std::uint64_t count, std::string_view noun) {
  std::string text = std::to_string(count);
  text += ' ';
  text += noun;
  if (count != 1) {
    text += 's';
  }
  return text;
}

// 'name': how messages quote a file name or a value.
inline std::string Quoted(std::string_view text) {
  std::string quoted = "'";
  quoted += text;
  quoted += '\'';
  return quoted;
}

}  // namespace gpxtool
