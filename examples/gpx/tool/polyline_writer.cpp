// SPDX-License-Identifier: MIT
#include "tool/polyline_writer.h"

#include <utility>

namespace gpxtool {

// Gathers points into one PathData and adds it to the group as an element when it is full or when
// Finish runs. StartLine merely makes the next point a move, so several short lines share one
// element as subpaths.
PolylineWriter::PolylineWriter(svg::gType& group, std::string cssClass)
    : m_group(group), m_sClass(std::move(cssClass)) {}

void PolylineWriter::StartLine() {
  EndLine();
  m_bLineStarted = false;
  m_nLinePoints = 0;
}

void PolylineWriter::Add(PixelPoint point) {
  // Checked before the point goes in, so a full path is written once another point follows: a line
  // of 50,001 points gives paths of 50,000 and 2 points, the second repeating the last point of
  // the first.
  if (m_path.Points() == kPointsPerPath) {
    const PixelPoint last = m_path.Last();
    WritePath();
    m_path = PathData();
    if (m_bLineStarted) {
      m_path.MoveTo(last);
      m_bContinued = true;
    }
  }
  if (m_bLineStarted) {
    m_path.LineTo(point);
  } else {
    m_path.MoveTo(point);
    m_bLineStarted = true;
  }
  ++m_nLinePoints;
}

void PolylineWriter::Finish() {
  EndLine();
  if (!m_path.IsEmpty()) {
    WritePath();
  }
  m_path = PathData();
}

void PolylineWriter::EndLine() {
  if (m_nLinePoints == 1) {
    m_path.CloseLonePoint();
  }
}

void PolylineWriter::WritePath() {
  AddPath(m_group, m_path, m_bContinued ? m_sClass + " continued" : m_sClass);
  m_bContinued = false;
}

}  // namespace gpxtool
