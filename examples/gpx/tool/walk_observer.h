// SPDX-License-Identifier: MIT
// WalkObserver: what the statistics walk shows of a document as it goes
// (the walk of a loaded document, ComputeStats, or of one read a point at a
// time, StreamGpx), so that other work (the plot, the CSV export) sees the
// same points with the same distances instead of walking and measuring a
// second time.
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
// points, then every track with its segments and their points. A route or
// track is shown at its end too, with what it holds besides its points (a
// name), which a walk that reads the points one at a time knows only then.
// The default of each call does nothing.
class WalkObserver {
 public:
  virtual ~WalkObserver() = default;
  virtual void Waypoint(gpx::wptType& /*waypoint*/) {}
  virtual void RouteStart() {}
  virtual void RoutePoint(const WalkedPoint& /*point*/) {}
  virtual void RouteEnd(gpx::rteType& /*route*/) {}
  virtual void TrackStart() {}
  virtual void SegmentStart() {}
  virtual void TrackPoint(const WalkedPoint& /*point*/, gpx::wptType& /*node*/) {}
  virtual void TrackEnd(gpx::trkType& /*track*/) {}
};

}  // namespace gpxtool
