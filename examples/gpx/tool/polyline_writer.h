// SPDX-License-Identifier: MIT
// PolylineWriter: lines of points as <path> elements of one group. A path
// holds at most kPointsPerPath points, so that no start tag grows past what
// XML parsers read at once (libxml2 stops at 10 MB) however long the track;
// the path after a full one is of the class "continued" and starts at the
// last point of the one before it, so that the line has no gap.
#pragma once

#include <cstddef>
#include <string>

#include "tool/svg_shapes.h"

namespace gpxtool {

class PolylineWriter {
 public:
  static constexpr std::size_t kPointsPerPath = 50'000;

  // Paths of the class `cssClass` in `group`.
  PolylineWriter(svg::gType& group, std::string cssClass);
  ~PolylineWriter() = default;
  PolylineWriter(const PolylineWriter&) = delete;
  PolylineWriter& operator=(const PolylineWriter&) = delete;

  // The next point starts a new line.
  void StartLine();
  void Add(PixelPoint point);
  // Writes what is left; call it once, at the end.
  void Finish();

 private:
  void EndLine();
  void WritePath();

  svg::gType& m_group;
  std::string m_sClass;
  PathData m_path;
  bool m_bContinued = false;  // m_path starts at the end of the path before it
  bool m_bLineStarted = false;
  std::size_t m_nLinePoints = 0;
};

}  // namespace gpxtool
