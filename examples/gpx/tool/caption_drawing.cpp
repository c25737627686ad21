// SPDX-License-Identifier: MIT
#include "tool/caption_drawing.h"

#include "tool/wording.h"

namespace gpxtool {
namespace {

// Turns the statistics of a document into caption text and draws it as one SVG group. CaptionLines
// puts the title first, then one line each from Contents, Figures and Times; DrawCaption stacks
// the lines it is given downwards from the top of a box. The two share only the vector of strings,
// whose order matters: the entry at index 0 gets the title's style.
std::string Contents(const GpxStats& stats) {
  return Counted(stats.waypoints, "waypoint") + "; " + Counted(stats.routes, "route") + " (" +
         Counted(stats.routePoints, "point") + ", " + Meters(stats.routeLengthMeters) + "); " +
         Counted(stats.tracks, "track") + " (" + Counted(stats.segments, "segment") + ", " +
         Counted(stats.trackPoints, "point") + ")";
}

std::string Figures(const GpxStats& stats) {
  std::string line = "track length " + Meters(stats.trackLengthJoinedMeters) + " joined across segments, " +
                     Meters(stats.trackLengthWithinSegmentsMeters) + " within segments; ";
  if (!stats.hasElevations) {
    return line + "no elevations";
  }
  return line + "elevation gain " + Meters(stats.elevationGainMeters) + ", " +
         Meters(stats.lowestElevationMeters) + " to " + Meters(stats.highestElevationMeters);
}

std::string Times(const GpxStats& stats) {
  if (!stats.timeSpan) {
    return "no times";
  }
  return "time span " + stats.timeSpan->first.Text() + " to " + stats.timeSpan->last.Text() + " (" +
         Duration(stats.timeSpan->Seconds()) + ")";
}

}  // namespace

std::vector<std::string> CaptionLines(const std::string& title, const GpxStats& stats) {
  return {title, Contents(stats), Figures(stats), Times(stats)};
}

void DrawCaption(PictureWriter& writer, const std::vector<std::string>& lines, const Box& box) {
  svg::gType caption = NewGroup("caption");
  // This is the text's baseline, not its top edge: with box.top at 100 the first line sits at 114,
  // the next at 132.
  double baseline = box.top + kCaptionLineHeight - 4;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    AddText(caption, {box.left, baseline}, lines[i], i == 0 ? "caption-title" : "caption-line");
    baseline += kCaptionLineHeight;
  }
  writer.Add(caption);
}

}  // namespace gpxtool
