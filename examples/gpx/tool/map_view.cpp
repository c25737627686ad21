// SPDX-License-Identifier: MIT
#include "tool/map_view.h"

#include <algorithm>
#include <limits>

namespace gpxtool {
namespace {

// Sizes and places the map in two walks over the same points. The first gathers their extent in
// degrees, which fits the projection; the second projects each point and gathers MetricBounds in
// metres, which give the centre and the scale. ToPixels repeats the projection and applies that
// centre and scale, so the constructor has to settle them first.
struct MetricBounds {
  double minX = std::numeric_limits<double>::infinity();
  double minY = std::numeric_limits<double>::infinity();
  double maxX = -std::numeric_limits<double>::infinity();
  double maxY = -std::numeric_limits<double>::infinity();
  void Add(MapPoint point) {
    minX = std::min(minX, point.x);
    maxX = std::max(maxX, point.x);
    minY = std::min(minY, point.y);
    maxY = std::max(maxY, point.y);
  }
};

}  // namespace

MapView::MapView(const PlotData& data, double left, double top, double width, double maxHeight) {
  GeoExtent extent;
  ForEachMapPoint(data, [&](GeoPoint point) { extent.Add(point); });
  m_frame = {left, top, width, kMinHeight};
  if (extent.IsEmpty()) {
    return;
  }
  m_bEmpty = false;
  m_projection = MapProjection::Fitting(extent);
  MetricBounds bounds;
  ForEachMapPoint(data, [&](GeoPoint point) { bounds.Add(m_projection.Project(point)); });
  m_centre = {(bounds.minX + bounds.maxX) / 2, (bounds.minY + bounds.maxY) / 2};
  const double across = std::max(bounds.maxX - bounds.minX, kMinExtentMeters);
  const double down = std::max(bounds.maxY - bounds.minY, kMinExtentMeters);
  const double margins = 2 * kPadding + kScaleBarRoom;
  // The tighter direction sets the scale. With width 768 and maxHeight 520, points 7200 m across
  // and 1000 m down get min(720 / 7200, 452 / 1000) = 0.1, and the frame becomes 100 + 68 = 168
  // high.
  m_dScale = std::min((width - 2 * kPadding) / across, (maxHeight - margins) / down);
  m_frame.height = std::clamp(down * m_dScale + margins, kMinHeight, maxHeight);
}

PixelPoint MapView::ToPixels(GeoPoint point) const {
  const MapPoint projected = m_projection.Project(point);
  // North is up: the picture's y grows downwards.
  const double middle = m_frame.top + (m_frame.height - kScaleBarRoom) / 2;
  return {m_frame.left + m_frame.width / 2 + (projected.x - m_centre.x) * m_dScale,
          middle - (projected.y - m_centre.y) * m_dScale};
}

}  // namespace gpxtool
