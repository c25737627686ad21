// SPDX-License-Identifier: MIT
#include "tool/track_stats.h"

#include <algorithm>

#include "tool/geodesy.h"
#include "tool/wording.h"

namespace gpxtool {
namespace {

// Length and elevation gain along points taken in order.
class PathAccumulator {
 public:
  void Add(double lat, double lon, std::optional<double> elevation) {
    if (m_bHasPrevious) {
      m_dLength += HaversineMeters(m_dLat, m_dLon, lat, lon);
    }
    if (elevation && m_oElevation && *elevation > *m_oElevation) {
      m_dGain += *elevation - *m_oElevation;
    }
    if (elevation) {
      m_oElevation = elevation;
    }
    m_dLat = lat;
    m_dLon = lon;
    m_bHasPrevious = true;
  }
  double Length() const { return m_dLength; }
  double Gain() const { return m_dGain; }

 private:
  bool m_bHasPrevious = false;
  double m_dLat = 0;
  double m_dLon = 0;
  std::optional<double> m_oElevation;
  double m_dLength = 0;
  double m_dGain = 0;
};

void WidenTimeSpan(GpxStats& stats, gpx::wptType& point) {
  if (!point.HasTime()) {
    return;
  }
  ostrel::binding::CDateTime time = point.GetTime();
  if (!stats.timeSpan) {
    stats.timeSpan = TimeSpan{time, time};
  } else if (time.ToUnixSeconds() < stats.timeSpan->first.ToUnixSeconds()) {
    stats.timeSpan->first = time;
  } else if (time.ToUnixSeconds() > stats.timeSpan->last.ToUnixSeconds()) {
    stats.timeSpan->last = time;
  }
}

std::optional<double> ElevationOf(gpx::wptType& point) {
  return point.HasEle() ? std::optional<double>(point.GetEle().ToDouble()) : std::nullopt;
}

void WidenElevationRange(GpxStats& stats, double elevation) {
  if (!stats.hasElevations) {
    stats.lowestElevationMeters = elevation;
    stats.highestElevationMeters = elevation;
    stats.hasElevations = true;
    return;
  }
  stats.lowestElevationMeters = std::min(stats.lowestElevationMeters, elevation);
  stats.highestElevationMeters = std::max(stats.highestElevationMeters, elevation);
}

void AddTrack(GpxStats& stats, gpx::trkType& track, WalkObserver& observer) {
  observer.TrackStart(track);
  PathAccumulator joined;
  for (auto s = track.GetFirstTrkseg(); s; s = track.GetNextTrkseg(s)) {
    gpx::trksegType segment = track.GetTrksegAtCursor(s);
    observer.SegmentStart();
    PathAccumulator within;
    for (auto p = segment.GetFirstTrkpt(); p; p = segment.GetNextTrkpt(p)) {
      gpx::wptType point = segment.GetTrkptAtCursor(p);
      const double lat = point.GetLat().ToDouble();
      const double lon = point.GetLon().ToDouble();
      const std::optional<double> elevation = ElevationOf(point);
      joined.Add(lat, lon, elevation);
      within.Add(lat, lon, elevation);
      if (elevation) {
        WidenElevationRange(stats, *elevation);
      }
      WidenTimeSpan(stats, point);
      ++stats.trackPoints;
      observer.TrackPoint({lat, lon, elevation, joined.Length()});
    }
    stats.trackLengthWithinSegmentsMeters += within.Length();
    ++stats.segments;
  }
  stats.trackLengthJoinedMeters += joined.Length();
  stats.elevationGainMeters += joined.Gain();
  ++stats.tracks;
}

void AddRoute(GpxStats& stats, gpx::rteType& route, WalkObserver& observer) {
  observer.RouteStart(route);
  PathAccumulator path;
  for (auto p = route.GetFirstRtept(); p; p = route.GetNextRtept(p)) {
    gpx::wptType point = route.GetRteptAtCursor(p);
    const double lat = point.GetLat().ToDouble();
    const double lon = point.GetLon().ToDouble();
    path.Add(lat, lon, std::nullopt);
    WidenTimeSpan(stats, point);
    ++stats.routePoints;
    observer.RoutePoint({lat, lon, std::nullopt, path.Length()});
  }
  stats.routeLengthMeters += path.Length();
  ++stats.routes;
}

}  // namespace

GpxStats ComputeStats(gpx::gpxType& root) {
  WalkObserver nobody;
  return ComputeStats(root, nobody);
}

GpxStats ComputeStats(gpx::gpxType& root, WalkObserver& observer) {
  GpxStats stats;
  for (auto w = root.GetFirstWpt(); w; w = root.GetNextWpt(w)) {
    gpx::wptType waypoint = root.GetWptAtCursor(w);
    WidenTimeSpan(stats, waypoint);
    ++stats.waypoints;
    observer.Waypoint(waypoint);
  }
  for (auto r = root.GetFirstRte(); r; r = root.GetNextRte(r)) {
    gpx::rteType route = root.GetRteAtCursor(r);
    AddRoute(stats, route, observer);
  }
  for (auto t = root.GetFirstTrk(); t; t = root.GetNextTrk(t)) {
    gpx::trkType track = root.GetTrkAtCursor(t);
    AddTrack(stats, track, observer);
  }
  return stats;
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
