// SPDX-License-Identifier: MIT
// A large built track validates and loads back with identical values.
#include <gtest/gtest.h>

#include <sstream>

#include "test_support.h"
#include "tool/commands.h"
#include "tool/synthetic_track.h"

namespace {

constexpr std::uint64_t kPoints = GPX_LARGE_TRACK_POINTS;

std::uint64_t CountMismatchingPoints(gpx::trkType& track) {
  std::uint64_t index = 0;
  std::uint64_t mismatches = 0;
  for (auto s = track.GetFirstTrkseg(); s; s = track.GetNextTrkseg(s)) {
    gpx::trksegType segment = track.GetTrksegAtCursor(s);
    for (auto p = segment.GetFirstTrkpt(); p; p = segment.GetNextTrkpt(p), ++index) {
      gpx::wptType point = segment.GetTrkptAtCursor(p);
      const gpxtool::SyntheticPoint expected = gpxtool::SyntheticPointAt(index, kPoints);
      const bool same = point.GetLat() == expected.lat && point.GetLon() == expected.lon &&
                        point.GetEle() == expected.ele &&
                        point.GetTime() == ostrel::binding::CDateTime::FromUnixSeconds(expected.time);
      // One report per mismatching point would flood the log.
      if (!same && mismatches++ == 0) {
        ADD_FAILURE() << "point " << index << " differs";
      }
    }
  }
  EXPECT_EQ(index, kPoints);
  return mismatches;
}

// One test: building the file is the expensive part, and CTest runs every
// test in a process of its own.
TEST(LargeTrack, BuiltFileValidatesAndLoadsBackWithIdenticalValues) {
  gpxtest::ScratchDirectory directory("large-track");
  const std::string path = directory.File("large.gpx");
  gpxtool::BuildOptions options;
  options.points = kPoints;
  gpxtest::QuietContext quiet;
  const gpxtool::BuildSummary summary = gpxtool::BuildGpxFile(quiet.context, path, options);

  const gpxtool::ValidationReport report = gpxtest::ValidationOf(path);
  EXPECT_EQ(report.validity, gpxtool::EValidity::Valid) << report.reason;

  gpx::CGpxDoc doc;
  gpx::gpxType root = doc.LoadGpx(path);
  EXPECT_EQ(root.GetVersion(), "1.1");
  EXPECT_EQ(root.GetWptCount(), summary.waypoints);
  gpx::boundsType bounds = root.GetMetadata().GetBounds();
  EXPECT_LT(bounds.GetMinlat(), bounds.GetMaxlat());
  EXPECT_LT(bounds.GetMinlon(), bounds.GetMaxlon());
  ASSERT_EQ(root.GetTrkCount(), 1);
  gpx::trkType track = root.GetTrk();
  ASSERT_EQ(track.GetTrksegCount(), summary.segments);
  EXPECT_EQ(CountMismatchingPoints(track), 0u);
}

}  // namespace
