// SPDX-License-Identifier: MIT
// The caption of `gpx-tool plot`: the file's name, then its statistics as
// `gpx-tool stats` gives them, one text line each.
#pragma once

#include <string>
#include <vector>

#include "tool/picture_writer.h"
#include "tool/svg_shapes.h"
#include "tool/track_stats.h"

namespace gpxtool {

inline constexpr double kCaptionLineHeight = 18;

// The lines: the title first.
std::vector<std::string> CaptionLines(const std::string& title, const GpxStats& stats);

// The lines from the top of `box`, one group.
void DrawCaption(PictureWriter& writer, const std::vector<std::string>& lines, const Box& box);

}  // namespace gpxtool
