// SPDX-License-Identifier: MIT
#include "tool/synthetic_track.h"

#include <cmath>
#include <numbers>

namespace gpxtool {
namespace {

// Computes a point of a closed loop around a fixed centre from its index and the count alone, so
// points can be asked for in any order.
constexpr double kCenterLat = 46.55;
constexpr double kCenterLon = 7.98;

// With a scale of 10, 1503.27 becomes 15033 and then 1503.3.
double RoundTo(double value, double scale) { return std::round(value * scale) / scale; }

}  // namespace

// The count must not be 0, as the angle is divided by it.
SyntheticPoint SyntheticPointAt(std::uint64_t index, std::uint64_t count) {
  const double angle = 2 * std::numbers::pi * static_cast<double>(index) / static_cast<double>(count);
  const double radius = 0.01 + 0.002 * std::sin(7 * angle);
  // A degree of longitude is shorter than one of latitude here, by a factor of about 0.69;
  // dividing by it keeps the loop from being squeezed east to west.
  const double lonScale = std::cos(kCenterLat * std::numbers::pi / 180);
  return {
      RoundTo(kCenterLat + radius * std::cos(angle), 1e7),
      RoundTo(kCenterLon + radius * std::sin(angle) / lonScale, 1e7),
      RoundTo(1500 + 300 * std::sin(3 * angle) + 5 * std::sin(50 * angle), 10),
      kSyntheticStartTime + static_cast<std::int64_t>(index),
  };
}

}  // namespace gpxtool
