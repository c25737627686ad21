// SPDX-License-Identifier: MIT
// Great-circle distances on a spherical Earth.
#pragma once

namespace gpxtool {

inline constexpr double kEarthRadiusMeters = 6371000.0;

// The haversine distance in metres between two points given in decimal
// degrees.
double HaversineMeters(double lat1, double lon1, double lat2, double lon2);

}  // namespace gpxtool
