// SPDX-License-Identifier: MIT
#include "tool/map_drawing.h"

#include <algorithm>

#include "tool/axis_scale.h"
#include "tool/polyline_writer.h"

namespace gpxtool {
namespace {

constexpr double kWaypointRadius = 4;

// The title of a group, shown by viewers as a tooltip.
void AddTitle(svg::gType& group, const std::string& name) {
  if (!name.empty()) {
    group.AddTitle(name);
  }
}

// The longest round distance that fits in a quarter of the map.
void AddScaleBar(svg::gType& group, const MapView& view) {
  const Box& frame = view.Frame();
  const double meters = RoundStepAtMost(frame.width / 4 * view.MetersPerPixel());
  const double length = meters / view.MetersPerPixel();
  const PixelPoint start{frame.left + 12, frame.Bottom() - 12};
  const PixelPoint end{start.x + length, start.y};
  svg::gType bar = group.AddNewG();
  bar.SetClass("scale-bar");
  AddLine(bar, start, end, "bar");
  AddLine(bar, {start.x, start.y - 4}, {start.x, start.y + 2}, "bar");
  AddLine(bar, {end.x, end.y - 4}, {end.x, end.y + 2}, "bar");
  AddText(bar, {start.x + length / 2, start.y - 6}, DistanceText(meters), "scale-label");
}

void DrawFrame(PictureWriter& writer, const MapView& view) {
  svg::gType frame = NewGroup("map");
  AddRect(frame, view.Frame(), "frame");
  if (view.IsEmpty()) {
    const Box& box = view.Frame();
    AddText(frame, {box.left + box.width / 2, box.top + box.height / 2}, "no points to draw", "empty");
  } else {
    AddScaleBar(frame, view);
  }
  writer.Add(frame);
}

void DrawTrack(PictureWriter& writer, const PlottedTrack& track, const MapView& view) {
  svg::gType group = NewGroup("track");
  AddTitle(group, track.name);
  PolylineWriter line(group, "track-line");
  for (const auto& segment : track.segments) {
    line.StartLine();
    for (const GeoPoint& point : segment) {
      line.Add(view.ToPixels(point));
    }
  }
  line.Finish();
  writer.Add(group);
}

void DrawRoute(PictureWriter& writer, const PlottedRoute& route, const MapView& view) {
  svg::gType group = NewGroup("route");
  AddTitle(group, route.name);
  PolylineWriter line(group, "route-line");
  for (const GeoPoint& point : route.points) {
    line.Add(view.ToPixels(point));
  }
  line.Finish();
  writer.Add(group);
}

// About how wide a label is drawn: the picture knows no font metrics, so
// count characters (UTF-8 continuation bytes not counted) at an average
// width.
double LabelWidth(const std::string& text) {
  constexpr double kAverageCharacterWidth = 6.5;
  const auto characters = std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  });
  return static_cast<double>(characters) * kAverageCharacterWidth;
}

// East of the dot, or west of it where the label would leave the frame.
void AddWaypointLabel(svg::gType& group, PixelPoint at, const std::string& name, const Box& frame) {
  constexpr double kGap = kWaypointRadius + 3;
  if (at.x + kGap + LabelWidth(name) <= frame.Right()) {
    AddText(group, {at.x + kGap, at.y + 4}, name, "waypoint-label");
  } else {
    AddText(group, {at.x - kGap, at.y + 4}, name, "waypoint-label west");
  }
}

void DrawWaypoints(PictureWriter& writer, const PlotData& data, const MapView& view) {
  svg::gType group = NewGroup("waypoints");
  for (const PlottedWaypoint& waypoint : data.waypoints) {
    const PixelPoint at = view.ToPixels(waypoint.where);
    AddCircle(group, at, kWaypointRadius, "waypoint");
    if (!waypoint.name.empty()) {
      AddWaypointLabel(group, at, waypoint.name, view.Frame());
    }
  }
  writer.Add(group);
}

}  // namespace

void DrawMap(PictureWriter& writer, const PlotData& data, const MapView& view) {
  DrawFrame(writer, view);
  for (const PlottedTrack& track : data.tracks) {
    DrawTrack(writer, track, view);
  }
  for (const PlottedRoute& route : data.routes) {
    DrawRoute(writer, route, view);
  }
  if (!data.waypoints.empty()) {
    DrawWaypoints(writer, data, view);
  }
}

}  // namespace gpxtool
