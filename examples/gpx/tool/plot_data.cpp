// SPDX-License-Identifier: MIT
#include "tool/plot_data.h"

#include "tool/gpx_stream.h"

namespace gpxtool {
namespace {

// Collects what the plot draws while the statistics walk runs. The walk calls the observer in
// document order: a start call appends an empty route, track or segment, and the point calls fill
// the last one, so each start must come before its points. Names are filled in by the end calls.
// Both CollectPlotData functions share this collector and differ only in whether the walk runs
// over a loaded root or a stream.
class PlotCollector : public WalkObserver {
 public:
  explicit PlotCollector(PlotData& data) : m_data(data) {}

  void Waypoint(gpx::wptType& waypoint) override {
    m_data.waypoints.push_back({{waypoint.GetLat().ToDouble(), waypoint.GetLon().ToDouble()},
                                waypoint.FindName().value_or(std::string())});
  }

  void RouteStart() override { m_data.routes.push_back({}); }

  void RoutePoint(const WalkedPoint& point) override {
    m_data.routes.back().points.push_back({point.lat, point.lon});
  }

  void RouteEnd(gpx::rteType& route) override {
    if (auto name = route.FindName()) m_data.routes.back().name = *name;
  }

  void TrackStart() override {
    // Track distances restart at every track; the profile carries on.
    m_dTracksBefore += m_dTrackLength;
    m_dTrackLength = 0;
    m_data.tracks.emplace_back();
    m_data.profile.emplace_back();
  }

  void SegmentStart() override { m_data.tracks.back().segments.emplace_back(); }

  void TrackEnd(gpx::trkType& track) override {
    if (auto name = track.FindName()) m_data.tracks.back().name = *name;
  }

  void TrackPoint(const WalkedPoint& point, gpx::wptType& /*node*/) override {
    m_data.tracks.back().segments.back().push_back({point.lat, point.lon});
    // Kept for points without an elevation too, so that the next track's offset covers the full
    // length of this one.
    m_dTrackLength = point.distanceMeters;
    if (point.elevation) {
      // If the first track is 1200 m long, a point 300 m into the second is placed at 1500 m.
      m_data.profile.back().push_back({m_dTracksBefore + point.distanceMeters, *point.elevation});
    }
  }

 private:
  PlotData& m_data;
  double m_dTracksBefore = 0;
  double m_dTrackLength = 0;
};

// Tracks without elevations leave no line.
void DropEmptyProfiles(PlotData& data) {
  // Runs only after the walk: TrackPoint writes to the last line, which must stay in place even
  // while it is empty.
  std::erase_if(data.profile, [](const std::vector<ProfilePoint>& line) { return line.empty(); });
}

}  // namespace

std::size_t PlotData::MapPointCount() const {
  // Profile points are left out, as they repeat track points already counted through the segments.
  std::size_t count = waypoints.size();
  for (const PlottedRoute& route : routes) {
    count += route.points.size();
  }
  for (const PlottedTrack& track : tracks) {
    for (const auto& segment : track.segments) {
      count += segment.size();
    }
  }
  return count;
}

PlotData CollectPlotData(gpx::gpxType& root) {
  PlotData data;
  PlotCollector collector(data);
  data.stats = ComputeStats(root, collector);
  DropEmptyProfiles(data);
  return data;
}

PlotData CollectPlotData(const ToolContext& context, const InputFile& input) {
  PlotData data;
  // The collector holds a reference to `data` and fills it during the walk; the figures are stored
  // once the walk returns.
  PlotCollector collector(data);
  data.stats = StreamGpx(context, input, collector);
  DropEmptyProfiles(data);
  return data;
}

}  // namespace gpxtool
