// SPDX-License-Identifier: MIT
// PlotData: what `gpx-tool plot` draws of a document, gathered by the
// statistics walk itself, so that the picture's distances and elevations are
// those `gpx-tool stats` reports.
#pragma once

#include <string>
#include <vector>

#include "binding/gpx.h"
#include "tool/gpx_input.h"
#include "tool/tool_context.h"
#include "tool/track_stats.h"

namespace gpxtool {

// Decimal degrees.
struct GeoPoint {
  double lat = 0;
  double lon = 0;
};

// A point of the elevation profile.
struct ProfilePoint {
  double distanceMeters = 0;
  double elevationMeters = 0;
};

struct PlottedTrack {
  std::string name;  // empty when the track has none
  std::vector<std::vector<GeoPoint>> segments;
};

struct PlottedRoute {
  std::string name;
  std::vector<GeoPoint> points;
};

struct PlottedWaypoint {
  GeoPoint where;
  std::string name;
};

struct PlotData {
  std::vector<PlottedTrack> tracks;
  std::vector<PlottedRoute> routes;
  std::vector<PlottedWaypoint> waypoints;
  // One line per track, of its points that have an elevation. The tracks
  // follow one another: a track's distances start where the one before it
  // ended, so the profile ends at the total track length of the statistics.
  std::vector<std::vector<ProfilePoint>> profile;
  GpxStats stats;

  std::size_t MapPointCount() const;
};

// Walks a loaded `root` once, through ComputeStats. Throws what
// ComputeStats throws for a value the binding refuses.
PlotData CollectPlotData(gpx::gpxType& root);
// The same of a file read a point at a time, through StreamGpx (whose
// ToolFailure it throws): only the figures and points are kept.
PlotData CollectPlotData(const ToolContext& context, const InputFile& input);

}  // namespace gpxtool
