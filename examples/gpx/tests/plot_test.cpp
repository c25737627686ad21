// SPDX-License-Identifier: MIT
// gpx-tool plot: the pictures read back through the SVG binding, checked
// against the documents they show and against what stats says of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "picture_reading.h"
#include "test_support.h"
#include "tool/commands.h"
#include "tool/geodesy.h"
#include "tool/polyline_writer.h"
#include "tool/wording.h"

namespace {

using gpxtest::Picture;
using gpxtest::PictureGroup;
using gpxtest::PixelPoint;

// Coordinates are written with one decimal.
constexpr double kRounding = 0.05 + 1e-9;

// Plots GPX files into a scratch directory, reads the SVG back and compares it with an independent
// source: the track points of the GPX file, the figures from the stats, or points the test wrote
// itself. Plot does the round trip and returns the summary, the picture as plain values and the
// raw markup together. The map is checked by fitting a scale to the drawn line, the profile by
// rebuilding its axes from their tick labels. Tolerances follow from the one decimal that
// coordinates are written with.
struct Plotted {
  gpxtool::PlotSummary summary;
  Picture picture;
  std::string markup;
};

// The picture has a fixed name, so a second call with the same directory writes to the same path.
// Results of an earlier call are values and do not change with it.
Plotted Plot(const std::string& gpxPath, const gpxtest::ScratchDirectory& directory) {
  const std::string picture = directory.File("picture.svg");
  gpxtest::QuietContext quiet;
  const gpxtool::InputFile input(quiet.context, gpxPath);
  // The order of the initializers matters: a braced list is evaluated from left to right, so the
  // picture is written before its text is read.
  Plotted plotted{
      gpxtool::PlotGpxFile(quiet.context, input, picture, picture), {}, gpxtest::ReadText(picture)};
  plotted.picture = gpxtest::ReadPicture(picture);
  return plotted;
}

struct TrackPoint {
  double lat;
  double lon;
  // Empty means that the point gets no <ele> element at all, which differs from an elevation of 0.
  std::optional<double> ele;
};

// A document of one track with one segment of `points`, and the waypoints
// written in `waypoints` (GPX markup).
std::string TrackDocument(const std::vector<TrackPoint>& points, const std::string& waypoints = "") {
  std::ostringstream gpx;
  // Seventeen significant digits are enough for a double to be read back as the same value, so the
  // tests can compare against the numbers they started from.
  gpx.precision(17);
  // The waypoints go in front of the track because the GPX schema has wpt elements before trk.
  // They are inserted as they stand, so the caller must pass markup that is already escaped.
  gpx << R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t">)" << waypoints
      << "<trk><trkseg>";
  for (const TrackPoint& point : points) {
    gpx << "<trkpt lat=\"" << point.lat << "\" lon=\"" << point.lon << "\">";
    if (point.ele) {
      gpx << "<ele>" << *point.ele << "</ele>";
    }
    gpx << "</trkpt>";
  }
  gpx << "</trkseg></trk></gpx>";
  return gpx.str();
}

std::string WriteFile(const gpxtest::ScratchDirectory& directory, const std::string& name,
                      const std::string& content) {
  const std::string path = directory.File(name);
  // The temporary stream is closed at the end of this statement, so the content is flushed before
  // the path is handed to a reader.
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

// The track points of every track of the document, in order.
std::vector<std::vector<TrackPoint>> TrackPointsOf(const std::string& path) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = doc.LoadGpx(path);
  std::vector<std::vector<TrackPoint>> tracks;
  for (auto t = root.GetFirstTrk(); t; t = root.GetNextTrk(t)) {
    gpx::trkType track = root.GetTrkAtCursor(t);
    // Added before the segments are looked at, so a track without points still has its entry and
    // the indexes match the document. The segments of a track run together into one list.
    tracks.emplace_back();
    for (auto s = track.GetFirstTrkseg(); s; s = track.GetNextTrkseg(s)) {
      gpx::trksegType segment = track.GetTrksegAtCursor(s);
      for (auto p = segment.GetFirstTrkpt(); p; p = segment.GetNextTrkpt(p)) {
        gpx::wptType point = segment.GetTrkptAtCursor(p);
        tracks.back().push_back(
            {point.GetLat().ToDouble(), point.GetLon().ToDouble(),
             point.HasEle() ? std::optional<double>(point.GetEle().ToDouble()) : std::nullopt});
      }
    }
  }
  return tracks;
}

// The view box must start at the origin and have the picture's own size, which makes one user unit
// one pixel. Texts are held to it by their anchors only.
void ExpectInside(const Picture& picture) {
  const gpxtool::Box& box = picture.viewBox;
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.width, picture.width);
  EXPECT_EQ(box.height, picture.height);
  for (const PixelPoint& point : gpxtest::EveryPoint(picture)) {
    EXPECT_GE(point.x, box.left);
    EXPECT_LE(point.x, box.Right());
    EXPECT_GE(point.y, box.top);
    EXPECT_LE(point.y, box.Bottom());
  }
}

// The picture is a document of the schema its binding is generated from.
void ExpectOfThePicturesSchema(const std::string& picture) {
  svg::CSvgDoc doc;
  doc.SetSchemaLocation((gpxtest::ExampleDir() / "schema" / "svg-picture.xsd").string());
  svg::svgType root = doc.LoadSvg(picture);
  const ostrel::CValidationResult result = doc.CheckValidity(root);
  EXPECT_EQ(result.outcome, ostrel::CValidationResult::EOutcome::Valid) << result.reason;
}

// Looks at the texts directly in this group, not at those of nested groups, and wants the whole
// text to match. An axis title must therefore be looked up in the group of its axis.
bool HasText(const PictureGroup& group, const std::string& text) {
  return std::any_of(group.texts.begin(), group.texts.end(),
                     [&](const gpxtest::PictureText& t) { return t.text == text; });
}

// The number a tick label stands for, in metres.
double TickValue(const gpxtest::PictureText& label, double unit) { return std::stod(label.text) * unit; }

// An axis read back from its ticks: the picture coordinate of a value.
struct ReadAxis {
  double origin = 0;  // coordinate of the value 0
  // Signed: negative for elevations, because y grows downwards in the picture while the values
  // grow upwards.
  double perMeter = 0;
  double Value(double coordinate) const { return (coordinate - origin) / perMeter; }
  // The size of a pixel in metres, without the sign, for turning a rounding error in the picture
  // into one in metres.
  double MetersPerUnit() const { return 1 / std::abs(perMeter); }
};

// Ticks are a <line> and their label, in that order; the x axis's ticks
// hang from the plot (x1 is the tick's place), the y axis's run across it
// (y1).
ReadAxis AxisOf(const PictureGroup& axis, bool across, double unit) {
  EXPECT_GE(axis.lines.size(), 2u);
  EXPECT_EQ(axis.lines.size() + 1, axis.texts.size());  // and the axis title
  // The expectations above do not stop the function, and a function that returns a value cannot
  // use ASSERT, so it leaves here before indexing past the end.
  if (axis.lines.size() < 2 || axis.texts.size() < axis.lines.size()) {
    return {};
  }
  const auto place = [&](const gpxtest::PictureLine& line) { return across ? line.from.x : line.from.y; };
  const double first = TickValue(axis.texts.front(), unit);
  // The axis title comes after the tick labels, so the last label is found by the number of lines
  // and not with back().
  const double last = TickValue(axis.texts[axis.lines.size() - 1], unit);
  // A tick of 200 m at y = 400 and one of 300 m at y = 300 give -1 pixel per metre and an origin
  // of 600; y = 350 then reads as 250 m. The first and last tick are used because rounding matters
  // least over the longest span. Their values must differ.
  const double perMeter = (place(axis.lines.back()) - place(axis.lines.front())) / (last - first);
  return {place(axis.lines.front()) - first * perMeter, perMeter};
}

// --- Every bundled file ---------------------------------------------------

class PlotOfABundledFile : public ::testing::TestWithParam<std::string> {
 protected:
  gpxtest::ScratchDirectory m_directory{"plot-bundled"};
};

TEST_P(PlotOfABundledFile, IsAnSvgPictureOfEveryPointWithinItsViewBox) {
  const std::string path = gpxtest::DataFile(GetParam());
  const Plotted plotted = Plot(path, m_directory);
  const gpxtool::GpxStats stats = gpxtest::StatsOf(path);
  // With a start position of 0, rfind can match only at the very beginning, so this tests a prefix
  // without searching the whole markup.
  EXPECT_EQ(plotted.markup.rfind(
                "<?xml version='1.0' encoding='UTF-8'?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0),
            0u)
      << plotted.markup.substr(0, 200);
  EXPECT_EQ(plotted.picture.title, path);
  ExpectOfThePicturesSchema(m_directory.File("picture.svg"));
  ExpectInside(plotted.picture);

  std::size_t trackPoints = 0;
  for (const PictureGroup* track : plotted.picture.GroupsOf("track")) {
    // LinePoints leaves out the points repeated where a line is cut into several paths, so the sum
    // can equal the count in the stats however many paths there are.
    trackPoints += gpxtest::LinePoints(*track).size();
  }
  EXPECT_EQ(trackPoints, static_cast<std::size_t>(stats.trackPoints));
  EXPECT_EQ(plotted.picture.GroupsOf("track").size(), static_cast<std::size_t>(stats.tracks));
  std::size_t routePoints = 0;
  for (const PictureGroup* route : plotted.picture.GroupsOf("route")) {
    routePoints += gpxtest::LinePoints(*route).size();
  }
  EXPECT_EQ(routePoints, static_cast<std::size_t>(stats.routePoints));
  const std::vector<const PictureGroup*> waypoints = plotted.picture.GroupsOf("waypoints");
  // A document without waypoints may have no such group at all, which counts as zero circles;
  // otherwise there is one circle for each waypoint.
  EXPECT_EQ(waypoints.empty() ? 0 : waypoints.front()->circles.size(),
            static_cast<std::size_t>(stats.waypoints));

  const std::vector<const PictureGroup*> caption = plotted.picture.GroupsOf("caption");
  ASSERT_EQ(caption.size(), 1u);
  // The texts are indexed below, so a caption of another size has to end the test here.
  ASSERT_EQ(caption.front()->texts.size(), 4u);
  EXPECT_EQ(caption.front()->texts[0].text, path);
  EXPECT_NE(caption.front()->texts[2].text.find(
                "track length " + gpxtool::Meters(stats.trackLengthJoinedMeters) + " joined across segments"),
            std::string::npos)
      << caption.front()->texts[2].text;
}

INSTANTIATE_TEST_SUITE_P(Data, PlotOfABundledFile,
                         ::testing::Values("sample.gpx", "minimal.gpx", "gpxpy/around-visnjan-with-car.gpx",
                                           "gpxpy/gpx1.1_with_all_fields.gpx",
                                           "gpxpy/gpx_with_garmin_extension.gpx",
                                           "gpxpy/track-with-empty-segment.gpx",
                                           "gpxpy/track-with-less-sec-time.gpx",
                                           "gpxpy/track-with-small-floats.gpx", "gpxpy/unicode2.gpx"));

// --- The map ----------------------------------------------------------------

// Every track point is a point of the track's line, in order: one linear
// map per axis takes longitude and latitude to the picture (y downwards),
// with the parallels shortened by the cosine of the middle latitude.
void ExpectEquirectangularLine(const std::vector<TrackPoint>& points, const std::vector<PixelPoint>& line) {
  // An ASSERT in a helper returns from the helper only; the calling test carries on. The equal
  // sizes are needed because points and line share their indexes from here on.
  ASSERT_EQ(line.size(), points.size());
  ASSERT_GE(points.size(), 2u);
  // The outermost points fix the scale of each axis, and all the others are then measured against
  // it. The track must extend in both directions, or the divisions below would be by zero.
  const auto [west, east] = std::minmax_element(
      points.begin(), points.end(), [](const TrackPoint& a, const TrackPoint& b) { return a.lon < b.lon; });
  const auto [south, north] = std::minmax_element(
      points.begin(), points.end(), [](const TrackPoint& a, const TrackPoint& b) { return a.lat < b.lat; });
  // Takes an iterator into the GPX points to the drawn point at the same index.
  const auto at = [&](auto it) { return line[static_cast<std::size_t>(it - points.begin())]; };
  const double perLon = (at(east).x - at(west).x) / (east->lon - west->lon);
  // South minus north, because the southern point has the larger y; the scale comes out positive.
  const double perLat = (at(south).y - at(north).y) / (north->lat - south->lat);
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Twice the rounding, since both the point and the western one it is measured from were
    // rounded when written.
    EXPECT_NEAR(line[i].x, at(west).x + (points[i].lon - west->lon) * perLon, 2 * kRounding) << "point " << i;
    EXPECT_NEAR(line[i].y, at(north).y + (north->lat - points[i].lat) * perLat, 2 * kRounding)
        << "point " << i;
  }
  const double middle = (north->lat + south->lat) / 2 * 3.14159265358979323846 / 180;
  // At a middle latitude of 46.5 degrees the cosine is about 0.69, so a degree of longitude takes
  // 0.69 times the pixels of a degree of latitude. The slack covers the rounding of the two
  // scales.
  EXPECT_NEAR(perLon / perLat, std::cos(middle), 2e-3);
}

class PlotMap : public ::testing::Test {
 protected:
  gpxtest::ScratchDirectory m_directory{"plot-map"};
};

TEST_F(PlotMap, ARecordedTrackHasOnePointPerTrackPointInOrder) {
  const std::string path = gpxtest::GpxpyFile("around-visnjan-with-car.gpx");
  const Plotted plotted = Plot(path, m_directory);
  const std::vector<const PictureGroup*> tracks = plotted.picture.GroupsOf("track");
  ASSERT_EQ(tracks.size(), 1u);
  ExpectEquirectangularLine(TrackPointsOf(path).front(), gpxtest::LinePoints(*tracks.front()));
}

TEST_F(PlotMap, SegmentsAreSubpathsOfTheTracksLine) {
  const std::string path = gpxtest::DataFile("sample.gpx");
  const Plotted plotted = Plot(path, m_directory);
  const std::vector<const PictureGroup*> tracks = plotted.picture.GroupsOf("track");
  ASSERT_EQ(tracks.size(), 1u);
  ASSERT_EQ(tracks.front()->paths.size(), 1u);
  EXPECT_EQ(tracks.front()->title, "Recorded");
  // The two segments hold four and three points. They share one path element, and a new move keeps
  // them from being connected by a drawn line.
  const auto subpaths = gpxtest::Subpaths(tracks.front()->paths.front().data);
  ASSERT_EQ(subpaths.size(), 2u);
  EXPECT_EQ(subpaths[0].size(), 4u);
  EXPECT_EQ(subpaths[1].size(), 3u);
  ExpectEquirectangularLine(TrackPointsOf(path).front(), gpxtest::LinePoints(*tracks.front()));
  const PictureGroup& route = *plotted.picture.GroupsOf("route").front();
  EXPECT_EQ(route.paths.front().cssClass, "route-line");
  const PictureGroup& waypoints = *plotted.picture.GroupsOf("waypoints").front();
  EXPECT_TRUE(HasText(waypoints, "Caf\u00e9 du Parc"));
}

// Pixel length of each step over its length on the ground: the same for
// every step where the map keeps neighbours together.
void ExpectStepsInProportion(const std::vector<TrackPoint>& points, const std::vector<PixelPoint>& line,
                             double tolerance) {
  ASSERT_EQ(line.size(), points.size());
  double smallest = std::numeric_limits<double>::infinity();
  double largest = 0;
  for (std::size_t i = 1; i < points.size(); ++i) {
    const double ground =
        gpxtool::HaversineMeters(points[i - 1].lat, points[i - 1].lon, points[i].lat, points[i].lon);
    // Neighbouring points must lie apart on the ground, since the ratio divides by their distance.
    const double pixels = std::hypot(line[i].x - line[i - 1].x, line[i].y - line[i - 1].y);
    smallest = std::min(smallest, pixels / ground);
    largest = std::max(largest, pixels / ground);
  }
  // With a tolerance of 0.02 the best and worst scale may differ by less than two percent. A step
  // drawn across the whole map, as from 179.99 to -179.99 degrees the long way, would raise the
  // largest ratio far above that.
  EXPECT_LT(largest / smallest, 1 + tolerance) << smallest << " to " << largest << " per metre";
}

struct RemoteTrack {
  const char* name;
  std::vector<TrackPoint> points;
};
void PrintTo(const RemoteTrack& track, std::ostream* os) { *os << track.name; }

class PlotOfARemoteTrack : public ::testing::TestWithParam<RemoteTrack> {
 protected:
  gpxtest::ScratchDirectory m_directory{"plot-remote"};
};

TEST_P(PlotOfARemoteTrack, KeepsNeighboursTogether) {
  const RemoteTrack& track = GetParam();
  const Plotted plotted =
      Plot(WriteFile(m_directory, "remote.gpx", TrackDocument(track.points)), m_directory);
  ExpectInside(plotted.picture);
  const std::vector<PixelPoint> line = gpxtest::LinePoints(*plotted.picture.GroupsOf("track").front());
  ExpectStepsInProportion(track.points, line, 0.02);
}

std::vector<TrackPoint> AroundTheSouthPole() {
  std::vector<TrackPoint> points;
  // Twelve points 30 degrees apart, from -180 to 150; the closing point added below makes the last
  // step almost as long as the others.
  for (int lon = -180; lon <= 150; lon += 30) {
    points.push_back({-85, static_cast<double>(lon), 2800});
  }
  // Back to the start: GPX longitudes stop short of 180.
  points.push_back({-85, 179.999, 2800});
  return points;
}

// The meridians 10 and -170 lie opposite each other, so the second step of the northern track goes
// straight over the pole, although its longitude jumps by 180 degrees.
INSTANTIATE_TEST_SUITE_P(
    Tracks, PlotOfARemoteTrack,
    ::testing::Values(
        // Each step is about a kilometre.
        RemoteTrack{"AcrossTheAntimeridian",
                    {{-16.8, 179.98, 1}, {-16.8, 179.99, 2}, {-16.8, -179.99, 3}, {-16.79, -179.98, 4}}},
        RemoteTrack{"OverTheNorthPole",
                    {{89.9, 10, 0}, {89.95, 10, 0}, {89.95, -170, 0}, {89.9, -170, 0}, {89.9, -80, 0}}},
        RemoteTrack{"AroundTheSouthPole", AroundTheSouthPole()}),
    [](const ::testing::TestParamInfo<RemoteTrack>& info) { return std::string(info.param.name); });

// One point spans no width or height and no distance, so neither the map nor the profile can take
// a scale from the data, yet both must place the point.
TEST_F(PlotMap, ASinglePointIsADot) {
  const Plotted plotted =
      Plot(WriteFile(m_directory, "one.gpx", TrackDocument({{46.5, 6.6, 380}})), m_directory);
  ExpectInside(plotted.picture);
  const PictureGroup& track = *plotted.picture.GroupsOf("track").front();
  ASSERT_EQ(track.paths.size(), 1u);
  EXPECT_EQ(gpxtest::LinePoints(track).size(), 1u);
  // A lone move draws nothing; closed, it is a dot with round caps.
  EXPECT_TRUE(track.paths.front().data.ends_with(" Z")) << track.paths.front().data;
  const PictureGroup& profile = *plotted.picture.GroupsOf("profile").front();
  EXPECT_EQ(gpxtest::LinePoints(profile.Group("elevation")).size(), 1u);
}

TEST_F(PlotMap, AFileWithoutPointsSaysSo) {
  const Plotted plotted = Plot(gpxtest::DataFile("minimal.gpx"), m_directory);
  ExpectInside(plotted.picture);
  EXPECT_TRUE(HasText(*plotted.picture.GroupsOf("map").front(), "no points to draw"));
  EXPECT_TRUE(HasText(*plotted.picture.GroupsOf("profile").front(), "no elevations to draw"));
  // There is no empty group left behind for a track that has nothing to show.
  EXPECT_TRUE(plotted.picture.GroupsOf("track").empty());
}

TEST_F(PlotMap, NamesAreTextTheLibraryEscapes) {
  const std::string name = "<b>Tom & \"Jerry\"</b> ]]>";
  // The same name as above, escaped for the GPX document. Parsing it gives the plain text, which
  // has to be escaped anew for the picture.
  const std::string waypoint =
      "<wpt lat=\"46.5\" lon=\"6.6\"><name>&lt;b&gt;Tom &amp; \"Jerry\"&lt;/b&gt; ]]&gt;</name></wpt>";
  const Plotted plotted =
      Plot(WriteFile(m_directory, "names.gpx", TrackDocument({{46.5, 6.6, 1}, {46.51, 6.61, 2}}, waypoint)),
           m_directory);
  EXPECT_TRUE(HasText(*plotted.picture.GroupsOf("waypoints").front(), name));
  // The comparison above sees only the parsed text; this one looks at the bytes of the file, where
  // the markup characters must appear as entities and the quotes may stay as they are.
  EXPECT_NE(plotted.markup.find("&lt;b&gt;Tom &amp; \"Jerry\"&lt;/b&gt; ]]&gt;"), std::string::npos);
}

// --- The profile ------------------------------------------------------------

class PlotProfile : public ::testing::Test {
 protected:
  // Checks the profile's line against the stats through the axes' ticks.
  void ExpectExtremesOfStats(const std::string& path, std::size_t elevations) {
    const Plotted plotted = Plot(path, m_directory);
    const gpxtool::GpxStats stats = gpxtest::StatsOf(path);
    ASSERT_TRUE(stats.hasElevations);
    const PictureGroup& profile = *plotted.picture.GroupsOf("profile").front();
    const PictureGroup& xAxis = profile.Group("x-axis");
    // The axis title tells the unit of the labels, and the factor turns them into metres. If it is
    // neither of the two known titles, the next check fails.
    const double unit = HasText(xAxis, "distance (km)") ? 1000 : 1;
    EXPECT_TRUE(unit == 1000 || HasText(xAxis, "distance (m)"));
    const ReadAxis distance = AxisOf(xAxis, true, unit);
    const ReadAxis elevation = AxisOf(profile.Group("y-axis"), false, 1);
    const std::vector<PixelPoint> line = gpxtest::LinePoints(profile.Group("elevation"));
    ASSERT_EQ(line.size(), elevations);
    // The smallest y is the top of the picture, so the first iterator is the highest elevation and
    // the second the lowest.
    const auto [top, bottom] =
        std::minmax_element(line.begin(), line.end(), [](PixelPoint a, PixelPoint b) { return a.y < b.y; });
    // The line's points and the ticks are each rounded.
    const double elevationSlack = 2 * kRounding * elevation.MetersPerUnit();
    const double distanceSlack = 2 * kRounding * distance.MetersPerUnit();
    EXPECT_NEAR(elevation.Value(top->y), stats.highestElevationMeters, elevationSlack);
    EXPECT_NEAR(elevation.Value(bottom->y), stats.lowestElevationMeters, elevationSlack);
    EXPECT_NEAR(distance.Value(line.front().x), 0, distanceSlack);
    EXPECT_NEAR(distance.Value(line.back().x), stats.trackLengthJoinedMeters, distanceSlack);
  }

  gpxtest::ScratchDirectory m_directory{"plot-profile"};
};

TEST_F(PlotProfile, ARecordedTrackEndsAtItsLengthBetweenItsExtremes) {
  ExpectExtremesOfStats(gpxtest::GpxpyFile("around-visnjan-with-car.gpx"), 104);
}

TEST_F(PlotProfile, SegmentsAreJoinedAsStatsJoinsThem) {
  ExpectExtremesOfStats(gpxtest::DataFile("sample.gpx"), 7);
}

TEST_F(PlotProfile, TracksFollowOneAnother) {
  const std::string path = WriteFile(
      m_directory, "two-tracks.gpx",
      R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t">)"
      R"(<trk><trkseg><trkpt lat="46.50" lon="6.60"><ele>500</ele></trkpt><trkpt lat="46.51" lon="6.60"><ele>520</ele></trkpt></trkseg></trk>)"
      R"(<trk><trkseg><trkpt lat="46.60" lon="6.60"><ele>480</ele></trkpt><trkpt lat="46.62" lon="6.60"/>)"
      R"(<trkpt lat="46.63" lon="6.60"><ele>610</ele></trkpt></trkseg></trk></gpx>)");
  // Five track points, of which one has no elevation, so the line of the profile has four points.
  ExpectExtremesOfStats(path, 4);
}

TEST_F(PlotProfile, AShortTrackIsMeasuredInMetres) {
  // The three points cover about 250 metres, well below the kilometre.
  const std::string path = WriteFile(
      m_directory, "short.gpx", TrackDocument({{46.5, 6.6, 380}, {46.501, 6.6, 385}, {46.502, 6.601, 383}}));
  const Plotted plotted = Plot(path, m_directory);
  EXPECT_TRUE(HasText(plotted.picture.GroupsOf("profile").front()->Group("x-axis"), "distance (m)"));
  ExpectExtremesOfStats(path, 3);
}

TEST_F(PlotProfile, ATrackWithoutElevationsSaysSo) {
  const Plotted plotted =
      Plot(WriteFile(m_directory, "flat.gpx",
                     TrackDocument({{46.5, 6.6, std::nullopt}, {46.51, 6.61, std::nullopt}})),
           m_directory);
  const PictureGroup& profile = *plotted.picture.GroupsOf("profile").front();
  EXPECT_TRUE(HasText(profile, "no elevations to draw"));
  // Without elevations the profile has neither axes nor a line, only its message; the map is drawn
  // all the same.
  EXPECT_TRUE(profile.groups.empty());
  EXPECT_EQ(gpxtest::LinePoints(*plotted.picture.GroupsOf("track").front()).size(), 2u);
}

// --- A large track ----------------------------------------------------------

// Long lines are cut into paths that a parser reads; the line is whole.
TEST(PlotLarge, ABuiltTrackIsDrawnWhole) {
  gpxtest::ScratchDirectory directory("plot-large");
  const std::string path = directory.File("large.gpx");
  gpxtool::BuildOptions options;
  options.points = GPX_LARGE_TRACK_POINTS;
  // A single segment makes the track one unbroken line, so the only cuts are those at the limit of
  // points per path.
  options.segments = 1;
  gpxtest::QuietContext quiet;
  gpxtool::BuildGpxFile(quiet.context, path, options);
  const Plotted plotted = Plot(path, directory);
  ExpectInside(plotted.picture);
  const PictureGroup& track = *plotted.picture.GroupsOf("track").front();
  EXPECT_EQ(gpxtest::LinePoints(track).size(), options.points);
  // The first path takes p points and each further one p - 1 new ones, as it repeats the last
  // point before it. With p = 1000, 1999 points give 1997 / 999 + 1 = 2 paths, and 2000 points
  // give 3. At least two points are needed, or the unsigned subtraction would wrap around.
  EXPECT_EQ(track.paths.size(), (options.points - 2) / (gpxtool::PolylineWriter::kPointsPerPath - 1) + 1);
  const PictureGroup& profile = *plotted.picture.GroupsOf("profile").front();
  EXPECT_EQ(gpxtest::LinePoints(profile.Group("elevation")).size(), options.points);
}

}  // namespace
