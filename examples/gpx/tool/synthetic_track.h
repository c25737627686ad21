// SPDX-License-Identifier: MIT
// The synthetic track that `gpx-tool build` writes.
#pragma once

#include <cstdint>

namespace gpxtool {

inline constexpr std::int64_t kSyntheticStartTime = 1717221600;  // 2024-06-01T06:00:00Z

struct SyntheticPoint {
  double lat;
  double lon;
  double ele;
  std::int64_t time;  // seconds since 1970-01-01T00:00:00Z
};

// Point `index` of `count`: a wavy loop of about 7 km with hills, one point a
// second. Coordinates are rounded to 7 decimals (about 1 cm) and elevations
// to 0.1 m, as devices write them.
SyntheticPoint SyntheticPointAt(std::uint64_t index, std::uint64_t count);

}  // namespace gpxtool
