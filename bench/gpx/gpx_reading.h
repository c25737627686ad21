// SPDX-License-Identifier: MIT
// Reading a GPX track through a binding, the way gpx-tool's statistics read
// it: every track point's position, elevation and time.
#pragma once

#include <filesystem>

namespace gpx_bench {

// A GPX file of one track of `points` points in segments of 1,000, written
// once per size into the run directory.
const std::filesystem::path& TrackFile(int points);

// Sum of latitudes, longitudes, elevations and times of every track point.
double ReadWithGeneratedBinding(const std::filesystem::path& path);

}  // namespace gpx_bench
