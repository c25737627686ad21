// SPDX-License-Identifier: MIT
// The picture `gpx-tool plot` draws: the map on top, the elevation profile
// below it, the caption last, on a picture 800 units wide.
#pragma once

#include <string>

#include "tool/plot_data.h"
#include "tool/tool_context.h"

namespace gpxtool {

struct PictureSize {
  double width = 0;
  double height = 0;
};

// Draws the picture of `data`, captioned `title`, and saves it to `path`
// (named `shown` in messages). Throws ToolFailure.
PictureSize SavePicture(const ToolContext& context, const PlotData& data, const std::string& title,
                        const std::string& path, const std::string& shown);

}  // namespace gpxtool
