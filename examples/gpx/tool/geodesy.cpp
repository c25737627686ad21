// SPDX-License-Identifier: MIT
#include "tool/geodesy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gpxtool {
namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

double HaversineMeters(double lat1, double lon1, double lat2, double lon2) {
  const double sinHalfLat = std::sin(Radians(lat2 - lat1) / 2);
  const double sinHalfLon = std::sin(Radians(lon2 - lon1) / 2);
  const double h =
      sinHalfLat * sinHalfLat + std::cos(Radians(lat1)) * std::cos(Radians(lat2)) * sinHalfLon * sinHalfLon;
  // Rounding can push h a hair above 1 for antipodal points.
  return 2 * kEarthRadiusMeters * std::asin(std::sqrt(std::min(h, 1.0)));
}

}  // namespace gpxtool
