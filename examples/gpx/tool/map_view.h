// SPDX-License-Identifier: MIT
// MapView: where the map of `gpx-tool plot` goes on the picture, and how a
// point gets there: projected (MapProjection), then scaled to fit the box
// with the same scale across and down.
#pragma once

#include "tool/map_projection.h"
#include "tool/plot_data.h"
#include "tool/svg_shapes.h"

namespace gpxtool {

class MapView {
 public:
  // Inside of the frame left free round the points, and below them for the
  // scale bar.
  static constexpr double kPadding = 24;
  static constexpr double kScaleBarRoom = 20;
  // Any smaller extent is shown this wide, so that one point or a walk
  // round a room is not blown up to fill the map.
  static constexpr double kMinExtentMeters = 200;
  static constexpr double kMinHeight = 160;

  // Fitted to every point of `data` in a box at (left, top) of `width`, as
  // high as the points' proportions need, between kMinHeight and
  // `maxHeight`.
  MapView(const PlotData& data, double left, double top, double width, double maxHeight);

  const Box& Frame() const noexcept { return m_frame; }
  bool IsEmpty() const noexcept { return m_bEmpty; }
  PixelPoint ToPixels(GeoPoint point) const;
  // Metres on the ground per unit of the picture, at the map's centre.
  double MetersPerPixel() const noexcept { return 1 / m_dScale; }

 private:
  MapProjection m_projection;
  Box m_frame;
  bool m_bEmpty = true;
  double m_dScale = 1;  // picture units per metre
  MapPoint m_centre;    // of the points, in metres
};

// Every map point of `data`, in the order of the data: waypoints, routes,
// tracks.
template <typename Visit>
void ForEachMapPoint(const PlotData& data, Visit visit) {
  for (const PlottedWaypoint& waypoint : data.waypoints) {
    visit(waypoint.where);
  }
  for (const PlottedRoute& route : data.routes) {
    for (const GeoPoint& point : route.points) {
      visit(point);
    }
  }
  for (const PlottedTrack& track : data.tracks) {
    for (const auto& segment : track.segments) {
      for (const GeoPoint& point : segment) {
        visit(point);
      }
    }
  }
}

}  // namespace gpxtool
