// SPDX-License-Identifier: MIT
// The map of `gpx-tool plot`: a frame with a scale bar, then one group per
// track (a line, its segments as separate subpaths), one per route (dashed)
// and one of the waypoints (labelled dots), in that order, so that
// waypoints lie on top.
#pragma once

#include "tool/map_view.h"
#include "tool/picture_writer.h"
#include "tool/plot_data.h"

namespace gpxtool {

void DrawMap(PictureWriter& writer, const PlotData& data, const MapView& view);

}  // namespace gpxtool
