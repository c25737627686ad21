// SPDX-License-Identifier: MIT
// WalkObserver: what the statistics walk (ComputeStats) shows of a document
// as it goes, so that other work (the plot) sees the same points with the
// same distances instead of walking and measuring a second time.
#pragma once

#include <optional>

#include "binding/gpx.h"

namespace gpxtool {

struct WalkedPoint {
  double lat = 0;
  double lon = 0;
  std::optional<double> elevation;
  // From the first point of its route, or of its track joined across
  // segments, as the length in the statistics is measured.
  double distanceMeters = 0;
};

// Called in document order: every waypoint, then every route with its
// points, then every track with its segments and their points. The default
// of each call does nothing.
class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  virtual void Waypoint(gpx::wptType& /*waypoint*/) {}
  virtual void RouteStart(gpx::rteType& /*route*/) {}
  virtual void RoutePoint(const WalkedPoint& /*point*/) {}
  virtual void TrackStart(gpx::trkType& /*track*/) {}
  virtual void SegmentStart() {}
  virtual void TrackPoint(const WalkedPoint& /*point*/) {}
};

}  // namespace gpxtool
