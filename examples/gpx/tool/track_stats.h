// SPDX-License-Identifier: MIT
// The figures gpx-tool reports for one GPX document.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "binding/gpx.h"
#include "tool/walk_observer.h"

namespace gpxtool {

struct TimeSpan {
  ostrel::binding::CDateTime first;
  ostrel::binding::CDateTime last;
  double Seconds() const { return last.ToUnixSeconds() - first.ToUnixSeconds(); }
};

struct GpxStats {
  int waypoints = 0;
  int routes = 0;
  int routePoints = 0;
  double routeLengthMeters = 0;
  int tracks = 0;
  int segments = 0;
  int trackPoints = 0;
  // Each track's points joined in order across its segments...
  double trackLengthJoinedMeters = 0;
  // ...and only between points of the same segment.
  double trackLengthWithinSegmentsMeters = 0;
  // Sum of the rises between consecutive track points that have elevations,
  // joined across segments like the length.
  double elevationGainMeters = 0;
  bool hasElevations = false;
  // The lowest and highest track point, when there are elevations.
  double lowestElevationMeters = 0;
  double highestElevationMeters = 0;
  // Earliest and latest time of any point (waypoint, route or track point).
  std::optional<TimeSpan> timeSpan;
};

// Walks waypoints, routes, tracks, segments and points of `root` through the
// binding. Distances are haversine distances on a sphere of 6371 km.
GpxStats ComputeStats(gpx::gpxType& root);
// The same, showing `observer` each point with its distance as it goes.
GpxStats ComputeStats(gpx::gpxType& root, WalkObserver& observer);

// A short table of the figures under a title line.
void PrintStats(std::ostream& out, std::string_view title, const GpxStats& stats);

}  // namespace gpxtool
