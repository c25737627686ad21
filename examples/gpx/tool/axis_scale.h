// SPDX-License-Identifier: MIT
// Round steps for the axes and the scale bar of `gpx-tool plot`: 1, 2 or 5
// times a power of ten, and their labels in metres or kilometres.
#pragma once

#include <string>
#include <vector>

namespace gpxtool {

// The largest round step that is at most `limit` (> 0).
double RoundStepAtMost(double limit);

// An axis from `low` to `high` with a tick at every whole step between.
struct AxisScale {
  double low = 0;
  double high = 1;
  double step = 1;
  std::vector<double> Ticks() const;
};
// The axis from `low` to `high` rounded outwards to whole steps of the
// smallest round step that needs at most `maxIntervals` of them (at least
// one). An empty range is taken as one unit wide.
AxisScale RoundScale(double low, double high, int maxIntervals);

// Metres as a tick label: "1.5" in kilometres or "250" in metres, with the
// decimals `step` needs.
enum class EUnit { Meters, Kilometers };
std::string TickLabel(double meters, double step, EUnit unit);
// "500 m", "2 km"
std::string DistanceText(double meters);

}  // namespace gpxtool
