// SPDX-License-Identifier: MIT
// gpx-tool csv: the stylesheet's lines through CNode::Transform.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_support.h"
#include "tool/commands.h"

namespace {

// A line break at the very end adds no empty line, but an empty line in the middle is kept and
// would show up in a comparison.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The lines are compared as text, so 46.2000 must keep its zeros. The point number starts again at
// 1 in the second segment, while the track number stays.
TEST(Csv, TheSampleGivesAHeaderAndOneLinePerTrackPoint) {
  const std::vector<std::string> lines =
      Lines(gpxtest::CsvOf(gpxtest::DataFile("sample.gpx"), gpxtest::Stylesheet()));
  const std::vector<std::string> expected = {
      "track,segment,point,lat,lon,ele,time",
      "1,1,1,46.2000,6.1400,372.0,2026-05-02T09:00:00Z",
      "1,1,2,46.2015,6.1420,374.5,2026-05-02T09:02:00Z",
      "1,1,3,46.2030,6.1435,373.0,2026-05-02T09:04:00Z",
      "1,1,4,46.2045,6.1450,380.5,2026-05-02T09:06:00Z",
      "1,2,1,46.2050,6.1460,382.0,2026-05-02T09:30:00Z",
      "1,2,2,46.2070,6.1480,392.0,2026-05-02T09:34:00Z",
      "1,2,3,46.2090,6.1500,401.0,2026-05-02T09:38:00Z",
  };
  EXPECT_EQ(lines, expected);
}

// Points without elevation and time keep both columns, which gives the two commas at the end. The
// second track begins with an empty segment: it writes no line but still counts, so the track's
// only point is 2,2,1 and not 2,1,1.
TEST(Csv, TrackAndSegmentNumbersRestartPerParent) {
  gpxtest::ScratchDirectory directory("csv-numbers");
  const std::string path = directory.File("two-tracks.gpx");
  std::ofstream(path) << R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t">)"
                         R"(<trk><trkseg><trkpt lat="1" lon="1"/><trkpt lat="1" lon="2"/></trkseg>)"
                         R"(<trkseg><trkpt lat="1" lon="3"/></trkseg></trk>)"
                         R"(<trk><trkseg/><trkseg><trkpt lat="2" lon="1"/></trkseg></trk></gpx>)";
  const std::vector<std::string> expected = {"track,segment,point,lat,lon,ele,time", "1,1,1,1,1,,",
                                             "1,1,2,1,2,,", "1,2,1,1,3,,", "2,2,1,2,1,,"};
  EXPECT_EQ(Lines(gpxtest::CsvOf(path, gpxtest::Stylesheet())), expected);
}

// One line more than there are points, for the header. The last line ends the count at 104 in
// segment 1, so the numbering ran through the whole file without a restart.
TEST(Csv, ADeviceFileGivesOneLinePerTrackPoint) {
  const std::string file = gpxtest::GpxpyFile("around-visnjan-with-car.gpx");
  const std::vector<std::string> lines = Lines(gpxtest::CsvOf(file, gpxtest::Stylesheet()));
  ASSERT_EQ(lines.size(), 104u + 1);
  EXPECT_EQ(lines[1].substr(0, 6), "1,1,1,");
  EXPECT_EQ(lines.back().substr(0, 8), "1,1,104,");
}

TEST(Csv, WrittenTimesAppearInTheirColumn) {
  gpxtest::ScratchDirectory directory("csv");
  const std::string path = directory.File("built.gpx");
  gpxtool::BuildOptions options;
  options.points = 5;
  options.segments = 2;
  gpxtest::QuietContext quiet;
  gpxtool::BuildGpxFile(quiet.context, path, options);
  const std::vector<std::string> lines = Lines(gpxtest::CsvOf(path, gpxtest::Stylesheet()));
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[1].substr(0, 6), "1,1,1,");
  EXPECT_EQ(lines[3].substr(0, 6), "1,2,1,");
  EXPECT_NE(lines[1].find(",2024-06-01T06:00:00Z"), std::string::npos) << lines[1];
  EXPECT_NE(lines[5].find(",2024-06-01T06:00:04Z"), std::string::npos) << lines[5];
}

// What stops the export, with the exit status and the words of its message.
struct CsvFailureCase {
  // Shown through PrintTo when a case fails; the table gives no name function, so the tests
  // themselves are numbered.
  const char* name;
  std::string document;    // written to a file; empty: the sample
  const char* stylesheet;  // beside the example's own; empty: the bundled one
  int exitStatus;
  const char* messagePart;
};
void PrintTo(const CsvFailureCase& c, std::ostream* os) { *os << c.name; }

class CsvFailures : public ::testing::TestWithParam<CsvFailureCase> {};

// Only a ToolFailure is caught, so errors of the XML library have to arrive already turned into
// one, with an exit status. Any other exception fails the test.
TEST_P(CsvFailures, StopTheExportWithTheirReason) {
  const CsvFailureCase& c = GetParam();
  gpxtest::ScratchDirectory directory("csv-failure");
  std::string path = gpxtest::DataFile("sample.gpx");
  if (!c.document.empty()) {
    path = directory.File("document.gpx");
    std::ofstream(path) << c.document;
  }
  const std::filesystem::path stylesheet =
      *c.stylesheet == '\0' ? gpxtest::Stylesheet() : gpxtest::ExampleDir() / c.stylesheet;
  try {
    gpxtest::CsvOf(path, stylesheet);
    // Records the failure for an export that went through when it should have stopped.
    ADD_FAILURE() << "exported";
  } catch (const gpxtool::ToolFailure& failure) {
    EXPECT_EQ(failure.ExitStatus(), c.exitStatus) << failure.what();
    EXPECT_NE(std::string(failure.what()).find(c.messagePart), std::string::npos) << failure.what();
  }
}

// Leaves the root element open, so each document built on it has to bring its own end tag.
constexpr const char* kHead = R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t">)";

// A bad value in the document gives the status for invalid input, with the value and its member in
// the message. A stylesheet problem gives the status for unreadable input, even though the sample
// document is fine. The last two rows differ in how far they get: one file does not exist, while
// the other can be read but is GPX and no stylesheet.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvFailures,
    ::testing::Values(CsvFailureCase{"LatitudeThatIsNoNumber",
                                     std::string(kHead) + R"(<trk><trkseg><trkpt lat="abc" lon="1"/>)"
                                                          R"(</trkseg></trk></gpx>)",
                                     "", gpxtool::kExitInvalid, "'abc' for @lat"},
                      CsvFailureCase{"ElevationOutOfItsType",
                                     std::string(kHead) + R"(<trk><trkseg><trkpt lat="1" lon="1">)"
                                                          R"(<ele>high</ele></trkpt></trkseg></trk></gpx>)",
                                     "", gpxtool::kExitInvalid, "'high' for <ele>"},
                      CsvFailureCase{"TimeThatIsNoDateTime",
                                     std::string(kHead) +
                                         R"(<trk><trkseg><trkpt lat="1" lon="1">)"
                                         R"(<time>yesterday</time></trkpt></trkseg></trk></gpx>)",
                                     "", gpxtool::kExitInvalid, "'yesterday' for <time>"},
                      CsvFailureCase{"MissingStylesheet", "", "no-such.xsl", gpxtool::kExitUnreadable,
                                     "cannot read the stylesheet"},
                      CsvFailureCase{"DocumentAsStylesheet", "", "data/sample.gpx", gpxtool::kExitUnreadable,
                                     "cannot be used"}));

}  // namespace
