// SPDX-License-Identifier: MIT
#include "tool/plot_picture.h"

#include <cmath>

#include "tool/caption_drawing.h"
#include "tool/map_drawing.h"
#include "tool/picture_writer.h"
#include "tool/profile_drawing.h"

namespace gpxtool {
namespace {

// Lays out the picture from top to bottom and writes it: map, elevation profile, caption. Each box
// starts a gap below the one before it, so the map's fitted height moves everything under it. The
// whole layout is worked out before the writer is created, because the writer puts the picture's
// size into the root element first. The three parts are then drawn in order and the file is
// committed at the end.
constexpr double kWidth = 800;
constexpr double kMargin = 16;
constexpr double kGap = 12;
constexpr double kMapMaxHeight = 520;

// Presentation, by the classes the drawing gives its elements.
constexpr std::string_view kStyleSheet = R"(
svg { background: #ffffff; }
text { font-family: "DejaVu Sans", Verdana, sans-serif; font-size: 12px; fill: #333333; }
.frame { fill: #f6f8f4; stroke: #c8ccc4; stroke-width: 1; }
.track-line { fill: none; stroke: #c8322a; stroke-width: 2.5; stroke-linejoin: round; stroke-linecap: round; }
.route-line { fill: none; stroke: #2a62c8; stroke-width: 2; stroke-dasharray: 7 5; stroke-linejoin: round; stroke-linecap: round; }
.waypoint { fill: #ffffff; stroke: #1e1e1e; stroke-width: 1.5; }
.waypoint-label { font-size: 11px; fill: #1e1e1e; paint-order: stroke; stroke: #ffffff; stroke-width: 3px; stroke-linejoin: round; }
.waypoint-label.west { text-anchor: end; }
.scale-bar .bar { stroke: #333333; stroke-width: 1.5; }
.scale-label { font-size: 11px; text-anchor: middle; }
.legend-label { font-size: 11px; }
.tick { stroke: #d4d8d0; stroke-width: 1; }
.x-axis .tick { stroke: #888888; }
.tick-label { font-size: 11px; fill: #555555; }
.x-axis .tick-label { text-anchor: middle; }
.y-axis .tick-label { text-anchor: end; }
.axis-title { font-size: 11px; fill: #555555; }
.x-axis .axis-title { text-anchor: middle; }
.elevation-line { fill: none; stroke: #2f7d3a; stroke-width: 2; stroke-linejoin: round; stroke-linecap: round; }
.empty { font-size: 14px; font-style: italic; fill: #888888; text-anchor: middle; }
.caption-title { font-size: 15px; font-weight: bold; fill: #1e1e1e; }
)";

}  // namespace

PictureSize SavePicture(const ToolContext& context, const PlotData& data, const std::string& title,
                        const std::string& path, const std::string& shown) {
  const double width = kWidth - 2 * kMargin;
  // The map is 800 - 2 * 16 = 768 wide, and its height is known only once MapView has fitted the
  // points.
  const MapView map(data, kMargin, kMargin, width, kMapMaxHeight);
  // With a map 168 high, the frame ends at 16 + 168 = 184 and the profile starts at 196.
  const Box profile{kMargin, map.Frame().Bottom() + kGap, width, kProfileHeight};
  const std::vector<std::string> caption = CaptionLines(title, data.stats);
  // The box grows by one line height per caption line, so a longer caption makes the picture
  // taller instead of being squeezed.
  const Box captionBox{kMargin, profile.Bottom() + kGap, width,
                       static_cast<double>(caption.size()) * kCaptionLineHeight};
  // Rounded up to a whole number, so that the bottom margin is not cut short by a fraction.
  const PictureSize size{kWidth, std::ceil(captionBox.Bottom() + kMargin)};

  PictureWriter writer(path, shown, size.width, size.height, title, kStyleSheet);
  {
    // The inner block ends this activity before Finish shows its own for saving.
    const Activity activity = ShowActivity(context, "drawing " + title);
    DrawMap(writer, data, map);
    DrawProfile(writer, data, profile);
    DrawCaption(writer, caption, captionBox);
  }
  // Comes after all three parts, since it commits the file; if a drawing step throws, this is not
  // reached and the target is not replaced.
  writer.Finish(context);
  return size;
}

}  // namespace gpxtool
