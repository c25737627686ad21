// gpx-tool csv: the stylesheet's lines through CNode::Transform.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool/commands.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

TEST(Csv, SimpleFileGivesAHeaderAndOneLinePerTrackPoint) {
  const std::vector<std::string> lines =
      Lines(gpxtool::GpxToCsv(gpxtest::DataFile("simple.gpx"), gpxtest::Stylesheet()));
  const std::vector<std::string> expected = {
      "track,segment,point,lat,lon,ele,time", "1,1,1,49.595850,-123.620950,,",
      "1,1,2,49.596100,-123.620570,,",        "1,1,3,49.597150,-123.620220,,",
      "1,1,4,49.597710,-123.620290,,",        "1,1,5,49.598070,-123.620460,,",
      "1,1,6,49.598180,-123.619990,,",        "1,1,7,49.598350,-123.619520,,",
  };
  EXPECT_EQ(lines, expected);
}

TEST(Csv, TrackAndSegmentNumbersRestartPerParent) {
  const std::vector<std::string> lines =
      Lines(gpxtool::GpxToCsv(gpxtest::DataFile("aug16-tracks.gpx"), gpxtest::Stylesheet()));
  const gpxtool::GpxStats stats = gpxtool::StatsOfFile(gpxtest::DataFile("aug16-tracks.gpx"));
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(stats.trackPoints) + 1);
  EXPECT_EQ(lines[1], "1,1,1,43.537299,-80.218267,336.0,");
  // The first track has 7 points in its first segment, then a second segment.
  EXPECT_EQ(lines[8].substr(0, 6), "1,2,1,");
  EXPECT_EQ(lines.back().substr(0, 2), "6,");
}

TEST(Csv, WrittenTimesAppearInTheirColumn) {
  gpxtest::ScratchDirectory directory("csv");
  const std::string path = directory.File("built.gpx");
  gpxtool::BuildOptions options;
  options.points = 5;
  options.segments = 2;
  std::ostringstream progressSink;
  gpxtool::ProgressBar progress(progressSink, "building", options.points, false);
  gpxtool::BuildGpxFile(path, options, progress);
  const std::vector<std::string> lines = Lines(gpxtool::GpxToCsv(path, gpxtest::Stylesheet()));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].substr(0, 6), "1,1,1,");
  EXPECT_EQ(lines[3].substr(0, 6), "1,2,1,");
  EXPECT_NE(lines[1].find(",2024-06-01T06:00:00Z"), std::string::npos) << lines[1];
  EXPECT_NE(lines[5].find(",2024-06-01T06:00:04Z"), std::string::npos) << lines[5];
}

TEST(Csv, AMissingStylesheetRaisesTheLibraryError) {
  EXPECT_THROW(gpxtool::GpxToCsv(gpxtest::DataFile("simple.gpx"), gpxtest::ExampleDir() / "no-such.xsl"),
               ostrel::CXmlException);
}

}  // namespace
