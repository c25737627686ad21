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

// The figures of a document, from its points in document order as a walk
// hands them over (the walk of a loaded root below, or StreamGpx's),
// shown to an observer with their distances as they come. Distances are
// haversine distances on a sphere of 6371 km.
class StatsAccumulator {
 public:
  explicit StatsAccumulator(WalkObserver& observer) : m_observer(observer) {}

  void Waypoint(gpx::wptType& waypoint);
  void RouteStart();
  void RoutePoint(gpx::wptType& point);
  void RouteEnd(gpx::rteType& route);
  void TrackStart();
  void SegmentStart();
  void TrackPoint(gpx::wptType& point);
  void SegmentEnd();
  void TrackEnd(gpx::trkType& track);

  const GpxStats& Stats() const noexcept { return m_stats; }

 private:
  class PathAccumulator {
   public:
    void Add(double lat, double lon, std::optional<double> elevation);
    double Length() const noexcept { return m_dLength; }
    double Gain() const noexcept { return m_dGain; }

   private:
    bool m_bHasPrevious = false;
    double m_dLat = 0;
    double m_dLon = 0;
    std::optional<double> m_oElevation;
    double m_dLength = 0;
    double m_dGain = 0;
  };

  void WidenTimeSpan(gpx::wptType& point);
  void WidenElevationRange(double elevation);

  WalkObserver& m_observer;
  GpxStats m_stats;
  PathAccumulator m_route;
  PathAccumulator m_track;    // joined across segments
  PathAccumulator m_segment;  // within one
};

// Walks waypoints, routes, tracks, segments and points of a loaded `root`
// through the binding.
GpxStats ComputeStats(gpx::gpxType& root);
// The same, showing `observer` each point with its distance as it goes.
GpxStats ComputeStats(gpx::gpxType& root, WalkObserver& observer);

// A short table of the figures under a title line.
void PrintStats(std::ostream& out, std::string_view title, const GpxStats& stats);

}  // namespace gpxtool
