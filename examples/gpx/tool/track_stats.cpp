// SPDX-License-Identifier: MIT
#include "tool/track_stats.h"

#include <algorithm>

#include "tool/geodesy.h"
#include "tool/wording.h"

namespace gpxtool {
namespace {

// Gathers the statistics of a GPX document in one pass over its points and prints them as a table.
// ComputeStats drives the accumulator through waypoints, routes and tracks; each point extends a
// running path, widens the time span, and is then passed to the observer with the distance so far.
// Lengths reach the totals only in the End calls, so each Start needs its matching End. Track
// points feed two paths at once, one for the whole track and one for the current segment.
std::optional<double> ElevationOf(gpx::wptType& point) {
  const std::optional<ostrel::binding::CDecimal> elevation = point.FindEle();
  return elevation ? std::optional<double>(elevation->ToDouble()) : std::nullopt;
}

}  // namespace

// Adds the leg from the previous point, which for the first point is none. An elevation is
// compared with the last one known, so points without one are bridged: 100, none, 130, 120, 125
// gives a gain of 30 + 5 = 35.
void StatsAccumulator::PathAccumulator::Add(double lat, double lon, std::optional<double> elevation) {
  if (m_bHasPrevious) {
    m_dLength += HaversineMeters(m_dLat, m_dLon, lat, lon);
  }
  if (elevation && m_oElevation && *elevation > *m_oElevation) {
    m_dGain += *elevation - *m_oElevation;
  }
  // Stored after a descent too, so that the next rise is measured from the lower point.
  if (elevation) {
    m_oElevation = elevation;
  }
  m_dLat = lat;
  m_dLon = lon;
  m_bHasPrevious = true;
}

void StatsAccumulator::WidenTimeSpan(gpx::wptType& point) {
  if (!point.HasTime()) {
    return;
  }
  ostrel::binding::CDateTime time = point.GetTime();
  if (!m_stats.timeSpan) {
    // The first time found is both ends, a span of 0 seconds. From then on first is never later
    // than last, so a new time can move only one end.
    m_stats.timeSpan = TimeSpan{time, time};
  } else if (time.ToUnixSeconds() < m_stats.timeSpan->first.ToUnixSeconds()) {
    m_stats.timeSpan->first = time;
  } else if (time.ToUnixSeconds() > m_stats.timeSpan->last.ToUnixSeconds()) {
    m_stats.timeSpan->last = time;
  }
}

void StatsAccumulator::WidenElevationRange(double elevation) {
  // The first elevation must set both bounds; widening from the initial zeros would report a
  // lowest point of 0 for a track between 500 and 700 m.
  if (!m_stats.hasElevations) {
    m_stats.lowestElevationMeters = elevation;
    m_stats.highestElevationMeters = elevation;
    m_stats.hasElevations = true;
    return;
  }
  m_stats.lowestElevationMeters = std::min(m_stats.lowestElevationMeters, elevation);
  m_stats.highestElevationMeters = std::max(m_stats.highestElevationMeters, elevation);
}

void StatsAccumulator::Waypoint(gpx::wptType& waypoint) {
  WidenTimeSpan(waypoint);
  ++m_stats.waypoints;
  m_observer.Waypoint(waypoint);
}

void StatsAccumulator::RouteStart() {
  // A fresh path keeps the gap between two routes from counting as a leg.
  m_route = PathAccumulator();
  m_observer.RouteStart();
}

void StatsAccumulator::RoutePoint(gpx::wptType& point) {
  const double lat = point.GetLat().ToDouble();
  const double lon = point.GetLon().ToDouble();
  // Elevations of route points are not read: gain and range come from track points alone.
  m_route.Add(lat, lon, std::nullopt);
  WidenTimeSpan(point);
  ++m_stats.routePoints;
  // The length already includes the leg to this point, so the first point of a route is shown at
  // 0.
  m_observer.RoutePoint({lat, lon, std::nullopt, m_route.Length()});
}

void StatsAccumulator::RouteEnd(gpx::rteType& route) {
  m_stats.routeLengthMeters += m_route.Length();
  ++m_stats.routes;
  m_observer.RouteEnd(route);
}

void StatsAccumulator::TrackStart() {
  m_track = PathAccumulator();
  m_observer.TrackStart();
}

void StatsAccumulator::SegmentStart() {
  // Only the segment path restarts. The track path runs on, so segments of 100 m and 50 m with a
  // 20 m gap give 170 m joined and 150 m within segments.
  m_segment = PathAccumulator();
  m_observer.SegmentStart();
}

void StatsAccumulator::TrackPoint(gpx::wptType& point) {
  const double lat = point.GetLat().ToDouble();
  const double lon = point.GetLon().ToDouble();
  const std::optional<double> elevation = ElevationOf(point);
  m_track.Add(lat, lon, elevation);
  m_segment.Add(lat, lon, elevation);
  if (elevation) {
    WidenElevationRange(*elevation);
  }
  WidenTimeSpan(point);
  ++m_stats.trackPoints;
  m_observer.TrackPoint({lat, lon, elevation, m_track.Length()}, point);
}

void StatsAccumulator::SegmentEnd() {
  m_stats.trackLengthWithinSegmentsMeters += m_segment.Length();
  ++m_stats.segments;
}

void StatsAccumulator::TrackEnd(gpx::trkType& track) {
  m_stats.trackLengthJoinedMeters += m_track.Length();
  // Gain is taken from the joined path, so a rise across the gap between two segments counts.
  m_stats.elevationGainMeters += m_track.Gain();
  ++m_stats.tracks;
  m_observer.TrackEnd(track);
}

GpxStats ComputeStats(gpx::gpxType& root) {
  WalkObserver nobody;
  return ComputeStats(root, nobody);
}

GpxStats ComputeStats(gpx::gpxType& root, WalkObserver& observer) {
  // The accumulator keeps a reference to the observer, which must outlive the walk. The order of
  // the loops below is the one WalkObserver promises its implementers.
  StatsAccumulator stats(observer);
  for (gpx::wptType& waypoint : root.Wpt()) stats.Waypoint(waypoint);
  for (gpx::rteType& route : root.Rte()) {
    stats.RouteStart();
    for (gpx::wptType& point : route.Rtept()) stats.RoutePoint(point);
    stats.RouteEnd(route);
  }
  for (gpx::trkType& track : root.Trk()) {
    stats.TrackStart();
    for (gpx::trksegType& segment : track.Trkseg()) {
      stats.SegmentStart();
      for (gpx::wptType& point : segment.Trkpt()) stats.TrackPoint(point);
      stats.SegmentEnd();
    }
    stats.TrackEnd(track);
  }
  // Returned by value, as the accumulator that holds the figures ends here.
  return stats.Stats();
}

void PrintStats(std::ostream& out, std::string_view title, const GpxStats& stats) {
  out << title << "\n";
  out << "  waypoints       " << stats.waypoints << "\n";
  out << "  routes          " << stats.routes << " (" << Counted(stats.routePoints, "point") << "), "
      << Meters(stats.routeLengthMeters) << "\n";
  out << "  tracks          " << stats.tracks << " (" << Counted(stats.segments, "segment") << ", "
      << Counted(stats.trackPoints, "point") << ")\n";
  out << "  track length    " << Meters(stats.trackLengthJoinedMeters) << " joined across segments, "
      << Meters(stats.trackLengthWithinSegmentsMeters) << " within segments\n";
  // The flag tells a flat or falling track, shown as "0 m", from one without elevations.
  out << "  elevation gain  " << (stats.hasElevations ? Meters(stats.elevationGainMeters) : "no elevations")
      << "\n";
  if (stats.hasElevations) {
    out << "  elevation range " << Meters(stats.lowestElevationMeters) << " to "
        << Meters(stats.highestElevationMeters) << "\n";
  }
  out << "  time span       ";
  if (stats.timeSpan) {
    out << stats.timeSpan->first.Text() << " to " << stats.timeSpan->last.Text() << " ("
        << Duration(stats.timeSpan->Seconds()) << ")\n";
  } else {
    out << "no times\n";
  }
}

}  // namespace gpxtool
