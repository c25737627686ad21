// SPDX-License-Identifier: MIT
#include "tool/axis_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gpxtool {
namespace {

// Decimals that show every multiple of `step` exactly.
int DecimalsFor(double step) {
  int decimals = 0;
  for (double scaled = step; decimals < 6 && std::abs(scaled - std::round(scaled)) > 1e-9 * scaled;
       scaled *= 10) {
    ++decimals;
  }
  return decimals;
}

std::string Fixed(double value, int decimals) {
  char text[64];
  // No "-0" for a tick at zero.
  std::snprintf(text, sizeof text, "%.*f", decimals, value == 0 ? 0.0 : value);
  return text;
}

}  // namespace

double RoundStepAtMost(double limit) {
  const double power = std::pow(10.0, std::floor(std::log10(limit)));
  for (const double factor : {5.0, 2.0, 1.0}) {
    if (factor * power <= limit * (1 + 1e-12)) {
      return factor * power;
    }
  }
  return power;
}

std::vector<double> AxisScale::Ticks() const {
  // Whole steps from low to high, a hair of rounding allowed at both ends.
  const auto first = static_cast<long long>(std::ceil(low / step - 1e-9));
  const auto last = static_cast<long long>(std::floor(high / step + 1e-9));
  std::vector<double> ticks;
  for (long long i = first; i <= last; ++i) {
    ticks.push_back(static_cast<double>(i) * step);
  }
  return ticks;
}

AxisScale RoundScale(double low, double high, int maxIntervals) {
  // The smallest round step that covers the span in `maxIntervals` steps,
  // once both ends are rounded outwards.
  const double span = high > low ? high - low : 1;
  double step = RoundStepAtMost(span / maxIntervals);
  for (;;) {
    // Ends that are whole steps but for rounding stay where they are.
    const double first = std::floor(low / step + 1e-9) * step;
    const double last = std::ceil(high / step - 1e-9) * step;
    if (std::llround((last - first) / step) <= maxIntervals) {
      return {first, std::max(last, first + step), step};
    }
    // The next round step: 1 -> 2 -> 5 -> 10.
    step = RoundStepAtMost(step * 2.5);
  }
}

std::string TickLabel(double meters, double step, EUnit unit) {
  const double divisor = unit == EUnit::Kilometers ? 1000.0 : 1.0;
  return Fixed(meters / divisor, DecimalsFor(step / divisor));
}

std::string DistanceText(double meters) {
  if (meters >= 1000) {
    return TickLabel(meters, meters, EUnit::Kilometers) + " km";
  }
  return TickLabel(meters, meters, EUnit::Meters) + " m";
}

}  // namespace gpxtool
