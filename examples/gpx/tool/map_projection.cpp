// SPDX-License-Identifier: MIT
#include "tool/map_projection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tool/geodesy.h"

namespace gpxtool {
namespace {

// Fits a map projection to a set of points, then turns degrees into metres with it. GeoExtent::Add
// marks each longitude in a circle of bins and widens the latitude range. Fitting reads both: the
// longest run of empty bins settles the centre meridian, and the latitude range settles whether
// the map is flat or polar. Project works from the stored centre, scale and aspect alone, so
// points added after Fitting have no effect on it.
constexpr double kPolarLatitude = 80;

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The longitude in [-180, 180).
double Normalized(double lon) {
  const double wrapped = std::fmod(lon + 180.0, 360.0);
  return (wrapped < 0 ? wrapped + 360.0 : wrapped) - 180.0;
}

int BinOf(double lon, int bins) {
  // The clamp matters at the top end: for a longitude a hair below -180, Normalized can round up
  // to exactly 180, which would give the index `bins`.
  const int bin = static_cast<int>((Normalized(lon) + 180.0) / 360.0 * bins);
  return std::clamp(bin, 0, bins - 1);
}

struct LongitudeArc {
  double west;
  double east;  // west <= east <= west + 360
};

// The occupied arc: everything but the longest run of empty bins (runs may
// wrap around the antimeridian). With no empty bin the arc is the whole
// circle, from -180.
template <std::size_t Bins>
LongitudeArc OccupiedArc(const std::array<bool, Bins>& occupied) {
  const int bins = static_cast<int>(Bins);
  int bestStart = 0;
  int bestLength = 0;
  int runStart = 0;
  int runLength = 0;
  // Twice round, so that a run across the end of the array is seen whole.
  for (int step = 0; step < 2 * bins && bestLength < bins; ++step) {
    if (occupied[static_cast<std::size_t>(step % bins)]) {
      runLength = 0;
      continue;
    }
    if (runLength == 0) {
      runStart = step;
    }
    runLength = std::min(runLength + 1, bins);
    if (runLength > bestLength) {
      bestLength = runLength;
      bestStart = runStart;
    }
  }
  const double binDegrees = 360.0 / bins;
  // The arc starts where the empty run ends. With 3600 bins and points at 179.95 and -179.95, bins
  // 3599 and 0 are occupied and the empty run is 1 to 3598, so west is about 179.9 and east about
  // 180.1; Fitting normalizes their middle, 180, to -180.
  const double west = -180.0 + ((bestStart + bestLength) % bins) * binDegrees;
  return {west, west + (bins - bestLength) * binDegrees};
}

}  // namespace

void GeoExtent::Add(GeoPoint point) {
  m_longitudes[static_cast<std::size_t>(BinOf(point.lon, kLongitudeBins))] = true;
  m_dMinLat = std::min(m_dMinLat, point.lat);
  m_dMaxLat = std::max(m_dMaxLat, point.lat);
  ++m_nPoints;
}

MapProjection MapProjection::Fitting(const GeoExtent& extent) {
  MapProjection projection;
  if (extent.IsEmpty()) {
    return projection;
  }
  const LongitudeArc arc = OccupiedArc(extent.m_longitudes);
  projection.m_dCentreLon = Normalized((arc.west + arc.east) / 2);
  // Latitudes 70 to 85 give the polar map; -5 to 85 stay equirectangular, because they cross the
  // equator.
  if (extent.m_dMinLat >= 0 && extent.m_dMaxLat >= kPolarLatitude) {
    projection.m_eAspect = EAspect::NorthPolar;
  } else if (extent.m_dMaxLat <= 0 && extent.m_dMinLat <= -kPolarLatitude) {
    projection.m_eAspect = EAspect::SouthPolar;
  }
  projection.m_dCentreLat = (extent.m_dMinLat + extent.m_dMaxLat) / 2;
  projection.m_dParallelScale = std::cos(Radians(projection.m_dCentreLat));
  return projection;
}

MapPoint MapProjection::Project(GeoPoint point) const {
  // East of the centre meridian, in (-180, 180].
  const double east = -Normalized(m_dCentreLon - point.lon);
  switch (m_eAspect) {
    case EAspect::NorthPolar: {
      // Distance from the pole along the meridian; the centre meridian runs straight down from the
      // north pole and, in the southern case, straight up.
      const double rho = kEarthRadiusMeters * Radians(90 - point.lat);
      return {rho * std::sin(Radians(east)), -rho * std::cos(Radians(east))};
    }
    case EAspect::SouthPolar: {
      const double rho = kEarthRadiusMeters * Radians(90 + point.lat);
      return {rho * std::sin(Radians(east)), rho * std::cos(Radians(east))};
    }
    case EAspect::Equirectangular:
      break;
  }
  return {kEarthRadiusMeters * Radians(east) * m_dParallelScale,
          kEarthRadiusMeters * Radians(point.lat - m_dCentreLat)};
}

}  // namespace gpxtool
