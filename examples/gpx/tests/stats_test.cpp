// SPDX-License-Identifier: MIT
// gpx-tool stats: the gpxpy files against the figures computed independently
// in their README, and the project's own sample files.
#include <gtest/gtest.h>

#include "test_support.h"
#include "tool/commands.h"
#include "tool/geodesy.h"

namespace {

using gpxtool::GpxStats;

// The README rounds lengths to the metre.
constexpr double kReadmeRounding = 0.5;

// The rows below fill this struct by position, so the order of the fields is part of the table.
// Lengths are in metres.
struct ReadmeFigures {
  const char* file;
  int waypoints;
  int routes;
  int routePoints;
  double routeLength;
  int tracks;
  int segments;
  int trackPoints;
  double trackLength;
};
// GoogleTest finds this overload by argument-dependent lookup and names a failing row by its file;
// without it the struct would be printed as raw bytes.
void PrintTo(const ReadmeFigures& figures, std::ostream* os) { *os << figures.file; }

class GpxpyFiles : public ::testing::TestWithParam<ReadmeFigures> {};

TEST_P(GpxpyFiles, MatchTheFiguresOfTheirReadme) {
  const ReadmeFigures& expected = GetParam();
  // The figures come from one run of the tool's own stats function on the file, so reading,
  // counting and measuring are tested together.
  const GpxStats stats = gpxtest::StatsOf(gpxtest::GpxpyFile(expected.file));
  EXPECT_EQ(stats.waypoints, expected.waypoints);
  EXPECT_EQ(stats.routes, expected.routes);
  EXPECT_EQ(stats.routePoints, expected.routePoints);
  EXPECT_NEAR(stats.routeLengthMeters, expected.routeLength, kReadmeRounding);
  EXPECT_EQ(stats.tracks, expected.tracks);
  EXPECT_EQ(stats.segments, expected.segments);
  EXPECT_EQ(stats.trackPoints, expected.trackPoints);
  // No file has points in two segments of one track, so both lengths are
  // the README's one.
  EXPECT_NEAR(stats.trackLengthJoinedMeters, expected.trackLength, kReadmeRounding);
  EXPECT_NEAR(stats.trackLengthWithinSegmentsMeters, expected.trackLength, kReadmeRounding);
}

// The numbers of a row are waypoints, routes, route points, route length, tracks, segments, track
// points and track length. For gpx1.1_with_all_fields.gpx that is 2 waypoints, 2 routes with 5
// points over 466718 m, and 2 tracks with 2 segments but a single point, hence a track length of
// 0.
INSTANTIATE_TEST_SUITE_P(
    Readme, GpxpyFiles,
    ::testing::Values(ReadmeFigures{"around-visnjan-with-car.gpx", 0, 0, 0, 0, 1, 1, 104, 2733},
                      ReadmeFigures{"custom_schema_locations.gpx", 0, 0, 0, 0, 0, 0, 0, 0},
                      ReadmeFigures{"default_schema_locations.gpx", 0, 0, 0, 0, 0, 0, 0, 0},
                      ReadmeFigures{"gpx1.1_with_all_fields.gpx", 2, 2, 5, 466718, 2, 2, 1, 0},
                      ReadmeFigures{"gpx_with_garmin_extension.gpx", 1, 0, 0, 0, 0, 0, 0, 0},
                      ReadmeFigures{"track-with-empty-segment.gpx", 0, 0, 0, 0, 1, 2, 9, 86},
                      ReadmeFigures{"track-with-less-sec-time.gpx", 0, 0, 0, 0, 1, 1, 2, 2},
                      ReadmeFigures{"track-with-small-floats.gpx", 0, 0, 0, 0, 1, 1, 3, 9466},
                      ReadmeFigures{"unicode2.gpx", 0, 0, 0, 0, 1, 1, 0, 0},
                      ReadmeFigures{"unicode_with_bom_noencoding.gpx", 1, 0, 0, 0, 0, 0, 0, 0}));

TEST(Stats, TheSampleCountsEveryKindOfContent) {
  const GpxStats stats = gpxtest::StatsOf(gpxtest::DataFile("sample.gpx"));
  EXPECT_EQ(stats.waypoints, 3);
  EXPECT_EQ(stats.routes, 1);
  EXPECT_EQ(stats.routePoints, 3);
  EXPECT_EQ(stats.tracks, 1);
  EXPECT_EQ(stats.segments, 2);
  EXPECT_EQ(stats.trackPoints, 7);
  EXPECT_TRUE(stats.hasElevations);
  // ASSERT and not EXPECT, since the next lines dereference the optional and must not run when it
  // is empty.
  ASSERT_TRUE(stats.timeSpan.has_value());
  EXPECT_EQ(stats.timeSpan->first.Text(), "2026-05-02T09:00:00Z");
  EXPECT_EQ(stats.timeSpan->last.Text(), "2026-05-02T09:38:00Z");
  // The two segments are joined by the step from the last point of the
  // first to the first point of the second.
  EXPECT_NEAR(stats.trackLengthJoinedMeters - stats.trackLengthWithinSegmentsMeters,
              gpxtool::HaversineMeters(46.2045, 6.1450, 46.2050, 6.1460), 1e-6);
  // Rises 372 -> 374.5, 373 -> 380.5 -> 382 -> 392 -> 401.
  EXPECT_NEAR(stats.elevationGainMeters, 2.5 + 7.5 + 1.5 + 10 + 9, 1e-9);
}

TEST(Stats, TheMinimalFileHasNothingToCount) {
  const GpxStats stats = gpxtest::StatsOf(gpxtest::DataFile("minimal.gpx"));
  // Counts are not negative, so a sum of 0 means that all three are 0.
  EXPECT_EQ(stats.waypoints + stats.routes + stats.tracks, 0);
  EXPECT_FALSE(stats.hasElevations);
  EXPECT_FALSE(stats.timeSpan.has_value());
}

// The times are out of document order, one point has none and one carries a zone offset, so the
// span can't be taken from the first and last points as they stand.
TEST(Stats, ElevationGainAndTimeSpanOfATrack) {
  gpx::gpxType root = gpx::CGpxDoc().LoadGpxFromString(
      R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t"><trk>)"
      R"(<trkseg><trkpt lat="0" lon="0"><ele>10</ele><time>2024-06-01T06:00:10Z</time></trkpt>)"
      R"(<trkpt lat="0" lon="0.001"><ele>15.5</ele></trkpt>)"
      R"(<trkpt lat="0" lon="0.002"><ele>12</ele><time>2024-06-01T06:00:00Z</time></trkpt></trkseg>)"
      R"(<trkseg><trkpt lat="0" lon="0.003"><ele>14</ele><time>2024-06-01T07:00:00+00:30</time></trkpt></trkseg>)"
      R"(</trk></gpx>)");
  const GpxStats stats = gpxtool::ComputeStats(root);
  // Rises 10 -> 15.5 and, across the segment gap, 12 -> 14.
  EXPECT_DOUBLE_EQ(stats.elevationGainMeters, 5.5 + 2);
  ASSERT_TRUE(stats.timeSpan.has_value());
  // The earliest instant stands in the third point; the first point is ten seconds later.
  EXPECT_EQ(stats.timeSpan->first.Text(), "2024-06-01T06:00:00Z");
  // 07:00:00+00:30 is 06:30:00Z, the latest instant, 1800 s after 06:00:00Z. Text() still gives it
  // with its offset as written.
  EXPECT_EQ(stats.timeSpan->last.Text(), "2024-06-01T07:00:00+00:30");
  EXPECT_DOUBLE_EQ(stats.timeSpan->Seconds(), 1800);
  // The four points lie 0.001 degrees apart on the equator, so the joined length is three equal
  // steps. The last one crosses the segment gap and is missing from the length within segments,
  // which leaves two.
  const double step = gpxtool::HaversineMeters(0, 0, 0, 0.001);
  EXPECT_NEAR(stats.trackLengthJoinedMeters, 3 * step, 1e-6);
  EXPECT_NEAR(stats.trackLengthWithinSegmentsMeters, 2 * step, 1e-6);
}

TEST(Haversine, QuarterOfTheEquatorAndAPoleToPole) {
  constexpr double kPi = 3.14159265358979323846;
  EXPECT_NEAR(gpxtool::HaversineMeters(0, 0, 0, 90), gpxtool::kEarthRadiusMeters * kPi / 2, 1e-6);
  // This pair and the next are opposite points of the sphere, the longest distance there is: half
  // the circumference, or pi times the radius. It is the edge of the haversine formula, where the
  // term under the root reaches 1.
  EXPECT_NEAR(gpxtool::HaversineMeters(90, 0, -90, 0), gpxtool::kEarthRadiusMeters * kPi, 1e-6);
  EXPECT_NEAR(gpxtool::HaversineMeters(0, 0, 0, 180), gpxtool::kEarthRadiusMeters * kPi, 1e-6);
  // Equal points must give exactly 0, so no tolerance is allowed here.
  EXPECT_EQ(gpxtool::HaversineMeters(12.5, 7, 12.5, 7), 0);
}

}  // namespace
