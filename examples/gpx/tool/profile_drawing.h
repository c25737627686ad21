// SPDX-License-Identifier: MIT
// The elevation profile of `gpx-tool plot`: elevation in metres over the
// distance along the tracks (one after another), in metres or, from 1 km,
// kilometres, on axes of round steps. One group: the frame, a group per
// axis (each tick a <line> followed by its label), then the profile's line
// in a group of its own, a subpath per track.
#pragma once

#include "tool/picture_writer.h"
#include "tool/plot_data.h"
#include "tool/svg_shapes.h"

namespace gpxtool {

// The height the profile takes, axes and their labels included.
inline constexpr double kProfileHeight = 220;

void DrawProfile(PictureWriter& writer, const PlotData& data, const Box& box);

}  // namespace gpxtool
