// SPDX-License-Identifier: MIT
// Small pieces of the tool's messages.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstdio>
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

// "2733 m": lengths and elevations to the metre, as stats shows them.
inline std::string Meters(double meters) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f m", meters);
  return text;
}

// "1h 02m 05s"
inline std::string Duration(double seconds) {
  const auto total = static_cast<long long>(std::llround(seconds));
  char text[64];
  std::snprintf(text, sizeof text, "%lldh %02lldm %02llds", total / 3600, total / 60 % 60, total % 60);
  return text;
}

}  // namespace gpxtool
