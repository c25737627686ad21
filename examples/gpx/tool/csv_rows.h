// SPDX-License-Identifier: MIT
// CsvRows: the CSV lines of the bundled stylesheet (xslt/gpx-to-csv.xsl),
// written as the statistics walk shows the track points, so that a file of
// any size is exported a point at a time: a header line, then per track
// point its 1-based track, segment and point number, and its lat, lon, ele
// and time as the file writes them (white space normalized, as XPath's
// normalize-space does; an absent value empty).
#pragma once

#include <ostream>

#include "tool/walk_observer.h"

namespace gpxtool {

class CsvRows : public WalkObserver {
 public:
  // Writes the header line.
  explicit CsvRows(std::ostream& out);

  void TrackStart() override;
  void SegmentStart() override;
  void TrackPoint(const WalkedPoint& point, gpx::wptType& node) override;

 private:
  std::ostream& m_out;
  int m_nTrack = 0;
  int m_nSegment = 0;
  int m_nPoint = 0;
};

}  // namespace gpxtool
