// SPDX-License-Identifier: MIT
// MapProjection: how the map of `gpx-tool plot` turns degrees into metres on
// the picture, fitted to the points it shows.
#pragma once

#include <array>
#include <cstdint>

#include "tool/plot_data.h"

namespace gpxtool {

// Metres from the projection's centre: x to the east, y to the north.
struct MapPoint {
  double x = 0;
  double y = 0;
};

// Where a document's points lie on the globe, gathered point by point.
class GeoExtent {
 public:
  void Add(GeoPoint point);
  bool IsEmpty() const noexcept { return m_nPoints == 0; }

 private:
  friend class MapProjection;
  // Longitudes by tenth of a degree, to find the widest stretch without
  // points: the map's west edge lies at its east end.
  static constexpr int kLongitudeBins = 3600;
  std::array<bool, kLongitudeBins> m_longitudes{};
  double m_dMinLat = 90;
  double m_dMaxLat = -90;
  std::uint64_t m_nPoints = 0;
};

class MapProjection {
 public:
  // Equirectangular around the middle of the extent, its parallels shortened
  // by the cosine of the middle latitude so that shapes keep their
  // proportions there. Longitudes are counted from the widest stretch of
  // meridians without points, so a track across the antimeridian stays in
  // one piece. Points that reach within 10 degrees of a pole, all in its
  // hemisphere, are shown from above that pole instead (azimuthal
  // equidistant, the middle meridian upwards): the parallels of the
  // equirectangular map shrink to nothing there and a track over the pole
  // would come out torn.
  static MapProjection Fitting(const GeoExtent& extent);

  MapPoint Project(GeoPoint point) const;

  enum class EAspect { Equirectangular, NorthPolar, SouthPolar };
  EAspect Aspect() const noexcept { return m_eAspect; }

 private:
  EAspect m_eAspect = EAspect::Equirectangular;
  double m_dCentreLat = 0;
  double m_dCentreLon = 0;
  double m_dParallelScale = 1;  // cosine of the centre latitude
};

}  // namespace gpxtool
