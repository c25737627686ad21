// gpx-tool stats on the bundled sample files, against the figures in the
// data's README (lengths rounded to the nearest 10 m there).
#include <gtest/gtest.h>

#include "test_support.h"
#include "tool/commands.h"
#include "tool/geodesy.h"

namespace {

using gpxtool::GpxStats;
using gpxtool::StatsOfFile;

// Within the README's rounding to the nearest 10 m.
constexpr double kReadmeRounding = 5.0;

TEST(Stats, AugustTracksMatchTheReadme) {
  const GpxStats stats = StatsOfFile(gpxtest::DataFile("aug16-tracks.gpx"));
  EXPECT_EQ(stats.routes, 0);
  EXPECT_EQ(stats.tracks, 6);
  EXPECT_EQ(stats.segments, 8);
  EXPECT_NEAR(stats.trackLengthJoinedMeters, 3560, kReadmeRounding);
  EXPECT_NEAR(stats.trackLengthWithinSegmentsMeters, 3270, kReadmeRounding);
  EXPECT_TRUE(stats.hasElevations);
  EXPECT_GT(stats.elevationGainMeters, 0);
  EXPECT_FALSE(stats.timeSpan.has_value());
}

TEST(Stats, JamesStoneRoutesMatchTheReadme) {
  const GpxStats stats = StatsOfFile(gpxtest::DataFile("james-stone-routes.gpx"));
  EXPECT_EQ(stats.routes, 2);
  EXPECT_EQ(stats.routePoints, 16 + 19);
  EXPECT_EQ(stats.tracks, 0);
  EXPECT_NEAR(stats.routeLengthMeters, 4220, kReadmeRounding);
}

TEST(Stats, SimpleFileCountsWaypointsRoutesAndTracks) {
  const GpxStats stats = StatsOfFile(gpxtest::DataFile("simple.gpx"));
  EXPECT_EQ(stats.waypoints, 3);
  EXPECT_EQ(stats.routes, 1);
  EXPECT_EQ(stats.routePoints, 3);
  EXPECT_EQ(stats.tracks, 1);
  EXPECT_EQ(stats.segments, 1);
  EXPECT_EQ(stats.trackPoints, 7);
  // One segment: both lengths are the same walk.
  EXPECT_DOUBLE_EQ(stats.trackLengthJoinedMeters, stats.trackLengthWithinSegmentsMeters);
  EXPECT_FALSE(stats.hasElevations);
}

TEST(Stats, MinimalFileHasOneEmptyRoute) {
  const GpxStats stats = StatsOfFile(gpxtest::DataFile("min-valid.gpx"));
  EXPECT_EQ(stats.routes, 1);
  EXPECT_EQ(stats.routePoints, 0);
  EXPECT_EQ(stats.routeLengthMeters, 0);
}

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
  EXPECT_EQ(stats.timeSpan->first.Text(), "2024-06-01T06:00:00Z");
  EXPECT_EQ(stats.timeSpan->last.Text(), "2024-06-01T07:00:00+00:30");
  EXPECT_DOUBLE_EQ(stats.timeSpan->Seconds(), 1800);
  const double step = gpxtool::HaversineMeters(0, 0, 0, 0.001);
  EXPECT_NEAR(stats.trackLengthJoinedMeters, 3 * step, 1e-6);
  EXPECT_NEAR(stats.trackLengthWithinSegmentsMeters, 2 * step, 1e-6);
}

TEST(Haversine, QuarterOfTheEquatorAndAPoleToPole) {
  constexpr double kPi = 3.14159265358979323846;
  EXPECT_NEAR(gpxtool::HaversineMeters(0, 0, 0, 90), gpxtool::kEarthRadiusMeters * kPi / 2, 1e-6);
  EXPECT_NEAR(gpxtool::HaversineMeters(90, 0, -90, 0), gpxtool::kEarthRadiusMeters * kPi, 1e-6);
  EXPECT_NEAR(gpxtool::HaversineMeters(0, 0, 0, 180), gpxtool::kEarthRadiusMeters * kPi, 1e-6);
  EXPECT_EQ(gpxtool::HaversineMeters(12.5, 7, 12.5, 7), 0);
}

}  // namespace
