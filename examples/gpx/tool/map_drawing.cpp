// SPDX-License-Identifier: MIT
#include "tool/map_drawing.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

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

// About how wide a label is drawn: the picture knows no font metrics, so
// count characters (UTF-8 continuation bytes not counted) at an average
// width.
double LabelWidth(const std::string& text) {
  constexpr double kAverageCharacterWidth = 6.5;
  const auto characters = std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
  return static_cast<double>(characters) * kAverageCharacterWidth;
}

// What the lines and dots are, right-aligned on the scale bar's line, for
// the kinds the map shows.
void AddLegend(svg::gType& group, const PlotData& data, const Box& frame) {
  struct Entry {
    bool shown;
    const char* label;
    const char* cssClass;
  };
  const Entry entries[] = {{!data.tracks.empty(), "track", "track-line"},
                           {!data.routes.empty(), "route", "route-line"},
                           {!data.waypoints.empty(), "waypoint", "waypoint"}};
  constexpr double kSample = 22;
  constexpr double kSpacing = 16;
  svg::gType legend = group.AddNewG();
  legend.SetClass("legend");
  const double baseline = frame.Bottom() - 12;
  double right = frame.Right() - 12;
  for (auto entry = std::rbegin(entries); entry != std::rend(entries); ++entry) {
    if (!entry->shown) {
      continue;
    }
    const double labelLeft = right - LabelWidth(entry->label);
    AddText(legend, {labelLeft, baseline + 4}, entry->label, "legend-label");
    const PixelPoint start{labelLeft - 6 - kSample, baseline};
    const PixelPoint end{labelLeft - 6, baseline};
    if (entry->cssClass == std::string_view("waypoint")) {
      AddCircle(legend, {(start.x + end.x) / 2, baseline}, kWaypointRadius, entry->cssClass);
    } else {
      AddLine(legend, start, end, entry->cssClass);
    }
    right = start.x - kSpacing;
  }
}

void DrawFrame(PictureWriter& writer, const PlotData& data, const MapView& view) {
  svg::gType frame = NewGroup("map");
  AddRect(frame, view.Frame(), "frame");
  if (view.IsEmpty()) {
    const Box& box = view.Frame();
    AddText(frame, {box.left + box.width / 2, box.top + box.height / 2}, "no points to draw", "empty");
  } else {
    AddScaleBar(frame, view);
    AddLegend(frame, data, view.Frame());
  }
  writer.Add(frame);
}

// One group of the class `kind`, titled `name`, with each of `lines` as a
// line of paths of the class "<kind>-line".
void DrawLines(PictureWriter& writer, const MapView& view, const std::string& kind, const std::string& name,
               std::span<const std::vector<GeoPoint>> lines) {
  svg::gType group = NewGroup(kind);
  AddTitle(group, name);
  PolylineWriter line(group, kind + "-line");
  for (const std::vector<GeoPoint>& points : lines) {
    line.StartLine();
    for (const GeoPoint& point : points) {
      line.Add(view.ToPixels(point));
    }
  }
  line.Finish();
  writer.Add(group);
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
  DrawFrame(writer, data, view);
  for (const PlottedTrack& track : data.tracks) {
    DrawLines(writer, view, "track", track.name, track.segments);
  }
  for (const PlottedRoute& route : data.routes) {
    DrawLines(writer, view, "route", route.name, {&route.points, 1});
  }
  if (!data.waypoints.empty()) {
    DrawWaypoints(writer, data, view);
  }
}

}  // namespace gpxtool
