// SPDX-License-Identifier: MIT
#include "tool/profile_drawing.h"

#include <algorithm>

#include "tool/axis_scale.h"
#include "tool/polyline_writer.h"

namespace gpxtool {
namespace {

// Room for the labels left of and below the plot, and above it.
constexpr double kLeftRoom = 58;
constexpr double kRightRoom = 14;
constexpr double kTopRoom = 26;
constexpr double kBottomRoom = 40;
constexpr double kTickLength = 5;
constexpr int kMaxDistanceIntervals = 8;
constexpr int kMaxElevationIntervals = 5;
// A flatter profile is drawn over this much height, a shorter one over
// this much distance.
constexpr double kMinElevationSpan = 10;
constexpr double kMinDistanceSpan = 100;

// Turns distances and elevations into picture coordinates. Both axes and the line are drawn from
// the same frame, which keeps ticks and points aligned.
class ProfileFrame {
 public:
  // The plot area is the box less the room for labels: a box 800 wide and 220 high leaves 728 by
  // 154.
  ProfileFrame(const PlotData& data, const Box& box)
      : m_plot{box.left + kLeftRoom, box.top + kTopRoom, box.width - kLeftRoom - kRightRoom,
               box.height - kTopRoom - kBottomRoom} {
    const double length = data.stats.trackLengthJoinedMeters;
    // The minimum also keeps X from dividing by zero when the track has no length. A track of 40 m
    // then fills 40 % of the width.
    const double distance = std::max(length, kMinDistanceSpan);
    // Just the step comes from RoundScale; the axis ends at the distance itself, so a track of 100
    // m or more reaches the right edge.
    m_distance = {0, distance, RoundScale(0, distance, kMaxDistanceIntervals).step};
    m_eDistanceUnit = length >= 1000 ? EUnit::Kilometers : EUnit::Meters;
    double low = data.stats.lowestElevationMeters;
    double high = data.stats.highestElevationMeters;
    // Widened evenly about the middle: 203 to 207 becomes 200 to 210. A flat profile thus gets a
    // range above zero, which Y divides by.
    if (high - low < kMinElevationSpan) {
      const double middle = (low + high) / 2;
      low = middle - kMinElevationSpan / 2;
      high = middle + kMinElevationSpan / 2;
    }
    // Here the ends of the scale come from RoundScale too, unlike the distance axis.
    m_elevation = RoundScale(low, high, kMaxElevationIntervals);
  }

  const Box& Plot() const noexcept { return m_plot; }
  const AxisScale& Distance() const noexcept { return m_distance; }
  const AxisScale& Elevation() const noexcept { return m_elevation; }
  EUnit DistanceUnit() const noexcept { return m_eDistanceUnit; }

  double X(double distance) const {
    return m_plot.left + (distance - m_distance.low) / (m_distance.high - m_distance.low) * m_plot.width;
  }
  // SVG's y grows downwards, so the height above the low end is taken off the bottom edge.
  double Y(double elevation) const {
    return m_plot.Bottom() -
           (elevation - m_elevation.low) / (m_elevation.high - m_elevation.low) * m_plot.height;
  }

 private:
  Box m_plot;
  AxisScale m_distance;
  AxisScale m_elevation;
  EUnit m_eDistanceUnit = EUnit::Meters;
};

void AddDistanceAxis(svg::gType& profile, const ProfileFrame& frame) {
  svg::gType axis = profile.AddNewG();
  axis.SetClass("x-axis");
  const Box& plot = frame.Plot();
  const AxisScale& scale = frame.Distance();
  for (const double tick : scale.Ticks()) {
    const double x = frame.X(tick);
    AddLine(axis, {x, plot.Bottom()}, {x, plot.Bottom() + kTickLength}, "tick");
    AddText(axis, {x, plot.Bottom() + kTickLength + 12}, TickLabel(tick, scale.step, frame.DistanceUnit()),
            "tick-label");
  }
  const char* title = frame.DistanceUnit() == EUnit::Kilometers ? "distance (km)" : "distance (m)";
  AddText(axis, {plot.left + plot.width / 2, plot.Bottom() + kTickLength + 30}, title, "axis-title");
}

void AddElevationAxis(svg::gType& profile, const ProfileFrame& frame) {
  svg::gType axis = profile.AddNewG();
  axis.SetClass("y-axis");
  const Box& plot = frame.Plot();
  const AxisScale& scale = frame.Elevation();
  for (const double tick : scale.Ticks()) {
    const double y = frame.Y(tick);
    // The line starts left of the plot and runs on to its right edge, so it is tick mark and grid
    // line in one.
    AddLine(axis, {plot.left - kTickLength, y}, {plot.Right(), y}, "tick");
    // An SVG text's y is its baseline; 4 units lower brings the label about level with its line.
    AddText(axis, {plot.left - kTickLength - 3, y + 4}, TickLabel(tick, scale.step, EUnit::Meters),
            "tick-label");
  }
  AddText(axis, {plot.left - kTickLength - 3, plot.top - 14}, "elevation (m)", "axis-title");
}

void AddElevationLine(svg::gType& profile, const PlotData& data, const ProfileFrame& frame) {
  svg::gType group = profile.AddNewG();
  group.SetClass("elevation");
  PolylineWriter line(group, "elevation-line");
  for (const std::vector<ProfilePoint>& track : data.profile) {
    line.StartLine();
    for (const ProfilePoint& point : track) {
      line.Add({frame.X(point.distanceMeters), frame.Y(point.elevationMeters)});
    }
  }
  // The destructor writes nothing, so without this call the points gathered since the last full
  // path would be lost.
  line.Finish();
}

}  // namespace

void DrawProfile(PictureWriter& writer, const PlotData& data, const Box& box) {
  svg::gType profile = NewGroup("profile");
  AddRect(profile, box, "frame");
  // Tested before the frame is built, so a profile with no tracks gets the rectangle and a message
  // but no axes.
  if (data.profile.empty()) {
    AddText(profile, {box.left + box.width / 2, box.top + box.height / 2}, "no elevations to draw", "empty");
    writer.Add(profile);
    return;
  }
  const ProfileFrame frame(data, box);
  // SVG paints later elements over earlier ones: the line comes last to lie on top of the grid
  // lines.
  AddElevationAxis(profile, frame);
  AddDistanceAxis(profile, frame);
  AddElevationLine(profile, data, frame);
  writer.Add(profile);
}

}  // namespace gpxtool
