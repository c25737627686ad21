// SPDX-License-Identifier: MIT
// The parts of gpx-tool plot: round axis steps, the choice of projection,
// and long lines cut into paths.
#include <gtest/gtest.h>

#include "picture_reading.h"
#include "tool/axis_scale.h"
#include "tool/map_projection.h"
#include "tool/polyline_writer.h"

namespace {

using gpxtool::AxisScale;
using gpxtool::EUnit;

// Checks the building blocks of a plot one at a time, without a GPX file. Tables of cases drive
// the tests of axis steps, axis ranges, tick labels and the choice of projection, each case
// holding its input next to the expected result. The last test writes lines into an SVG group held
// in memory and reads them back with the helpers that the tests of whole pictures use, so writer
// and reader are checked against each other.
struct StepCase {
  double limit;
  double step;
};
// GoogleTest finds this overload by the argument's type and prints a failing case with it.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.limit; }
class RoundStep : public ::testing::TestWithParam<StepCase> {};

// For a limit of 4321 the candidates around it are 2000 and 5000; 5000 is too large, so 2000 is
// expected. Below one the same holds: 0.03 gives 0.02.
TEST_P(RoundStep, IsTheLargestOneTwoOrFiveTimesAPowerOfTenWithinTheLimit) {
  EXPECT_DOUBLE_EQ(gpxtool::RoundStepAtMost(GetParam().limit), GetParam().step) << GetParam().limit;
}

INSTANTIATE_TEST_SUITE_P(Table, RoundStep,
                         ::testing::Values(StepCase{1, 1}, StepCase{1.99, 1}, StepCase{2, 2},
                                           StepCase{4.9, 2}, StepCase{5, 5}, StepCase{9.99, 5},
                                           StepCase{10, 10}, StepCase{0.7, 0.5}, StepCase{0.03, 0.02},
                                           StepCase{192, 100}, StepCase{4321, 2000}));

struct ScaleCase {
  double low;
  double high;
  int maxIntervals;
  AxisScale expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.low << " to " << c.high << " in " << c.maxIntervals;
}
class RoundAxis : public ::testing::TestWithParam<ScaleCase> {};

// The range must hold both ends of the data, and n intervals have n + 1 ticks, which is the bound
// on the count.
TEST_P(RoundAxis, CoversTheRangeInWholeRoundSteps) {
  const ScaleCase& c = GetParam();
  const AxisScale scale = gpxtool::RoundScale(c.low, c.high, c.maxIntervals);
  EXPECT_DOUBLE_EQ(scale.low, c.expected.low);
  EXPECT_DOUBLE_EQ(scale.high, c.expected.high);
  EXPECT_DOUBLE_EQ(scale.step, c.expected.step);
  EXPECT_LE(scale.low, c.low);
  EXPECT_GE(scale.high, c.high);
  const std::vector<double> ticks = scale.Ticks();
  EXPECT_LE(ticks.size(), static_cast<std::size_t>(c.maxIntervals) + 1);
  // Stops here if ticks are missing, since front() and back() need a vector that is not empty.
  ASSERT_GE(ticks.size(), 2u);
  EXPECT_DOUBLE_EQ(ticks.front(), scale.low);
  EXPECT_DOUBLE_EQ(ticks.back(), scale.high);
}

// For 196 to 242 in five intervals, a step of 10 would need 190 to 250, which is six, so the step
// is 20 and the axis runs from 180 to 260 in four. A range without width, 100 to 100, still gets
// one whole step.
INSTANTIATE_TEST_SUITE_P(
    Table, RoundAxis,
    ::testing::Values(ScaleCase{196, 242, 5, {180, 260, 20}}, ScaleCase{0, 2733, 8, {0, 3000, 500}},
                      ScaleCase{372, 401, 5, {370, 410, 10}}, ScaleCase{-12, 3, 5, {-15, 5, 5}},
                      ScaleCase{0, 0.3, 4, {0, 0.3, 0.1}}, ScaleCase{0.1, 0.7, 6, {0.1, 0.7, 0.1}},
                      ScaleCase{100, 100, 5, {100, 100.2, 0.2}}));

// 2733 is no multiple of 500, so the last tick is 2500 and the end of the axis has none.
TEST(AxisTicks, AreTheWholeStepsWithinAnAxisThatEndsBetweenThem) {
  const AxisScale scale{0, 2733, 500};
  EXPECT_EQ(scale.Ticks(), (std::vector<double>{0, 500, 1000, 1500, 2000, 2500}));
}

struct LabelCase {
  double meters;
  double step;
  EUnit unit;
  const char* label;
};
void PrintTo(const LabelCase& c, std::ostream* os) { *os << c.label; }
class TickLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TickLabels, ShowTheDecimalsTheStepNeeds) {
  const LabelCase& c = GetParam();
  EXPECT_EQ(gpxtool::TickLabel(c.meters, c.step, c.unit), c.label);
}

// The step sets the decimals, not the value: 500 m is 0.5 km, so 2000 m reads "2.0", while a step
// of 2 km needs none. Negative zero must come out without a minus sign.
INSTANTIATE_TEST_SUITE_P(Table, TickLabels,
                         ::testing::Values(LabelCase{1500, 500, EUnit::Kilometers, "1.5"},
                                           LabelCase{2000, 500, EUnit::Kilometers, "2.0"},
                                           LabelCase{4000, 2000, EUnit::Kilometers, "4"},
                                           LabelCase{250, 50, EUnit::Meters, "250"},
                                           LabelCase{0, 20, EUnit::Meters, "0"},
                                           LabelCase{-0.0, 0.2, EUnit::Meters, "0.0"},
                                           LabelCase{-15, 5, EUnit::Meters, "-15"},
                                           LabelCase{120, 20, EUnit::Kilometers, "0.12"}));

TEST(DistanceTexts, AreInMetresBelowAKilometre) {
  EXPECT_EQ(gpxtool::DistanceText(200), "200 m");
  EXPECT_EQ(gpxtool::DistanceText(1000), "1 km");
  EXPECT_EQ(gpxtool::DistanceText(20000), "20 km");
}

struct AspectCase {
  const char* name;
  std::vector<gpxtool::GeoPoint> points;
  gpxtool::MapProjection::EAspect aspect;
};
void PrintTo(const AspectCase& c, std::ostream* os) { *os << c.name; }
class ProjectionAspect : public ::testing::TestWithParam<AspectCase> {};

// The extent is all that the projection is chosen from, so the order of the points does not
// matter.
TEST_P(ProjectionAspect, IsPolarOnlyForPointsNearAPoleInItsHemisphere) {
  gpxtool::GeoExtent extent;
  for (const gpxtool::GeoPoint& point : GetParam().points) {
    extent.Add(point);
  }
  EXPECT_EQ(gpxtool::MapProjection::Fitting(extent).Aspect(), GetParam().aspect);
}

using Aspect = gpxtool::MapProjection::EAspect;
// AlmostPolar ends at 79.9 degrees and stays equirectangular; Svalbard reaches 80.1 and turns
// polar. The names become parts of test names, so they may hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ProjectionAspect,
    ::testing::Values(AspectCase{"Geneva", {{46.2, 6.1}, {46.3, 6.2}}, Aspect::Equirectangular},
                      AspectCase{"Svalbard", {{78.2, 15.6}, {80.1, 16}}, Aspect::NorthPolar},
                      AspectCase{"PoleToPole", {{-85, 0}, {85, 0}}, Aspect::Equirectangular},
                      AspectCase{"SouthPole", {{-89, 0}, {-75, 120}}, Aspect::SouthPolar},
                      AspectCase{"AlmostPolar", {{70, 0}, {79.9, 20}}, Aspect::Equirectangular}),
    [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

TEST(Projection, CountsLongitudesFromTheEmptySideOfTheGlobe) {
  gpxtool::GeoExtent extent;
  extent.Add({-16.8, 179.9});
  extent.Add({-16.8, -179.9});
  const gpxtool::MapProjection projection = gpxtool::MapProjection::Fitting(extent);
  const gpxtool::MapPoint west = projection.Project({-16.8, 179.9});
  const gpxtool::MapPoint east = projection.Project({-16.8, -179.9});
  // 0.2 degrees apart, not 359.8.
  EXPECT_GT(east.x, west.x);
  // At this latitude 0.2 degrees are about 21,300 metres, which fits below the bound; the long way
  // round would be far beyond it.
  EXPECT_LT(east.x - west.x, 25'000);
}

// Two lines of more points than a path takes, in a group of their own.
TEST(PolylineWriter, CutsLongLinesIntoPathsThatJoinUp) {
  constexpr std::size_t kLimit = gpxtool::PolylineWriter::kPointsPerPath;
  // Call the limit k. The first path takes k points and each later one repeats a point and adds k
  // - 1. After two paths 2k - 1 points are placed, so the third holds the repeated point, the
  // first line's last four, the lone point and k - 6 of the third line. Six are left for the
  // fourth.
  const std::vector<std::size_t> lengths = {2 * kLimit + 3, 1, kLimit};
  svg::gType group;
  std::vector<gpxtool::PixelPoint> written;
  {
    gpxtool::PolylineWriter writer(group, "line");
    for (const std::size_t length : lengths) {
      writer.StartLine();
      for (std::size_t i = 0; i < length; ++i) {
        // Neighbouring points differ, so a lost or doubled one shows in the comparison below.
        // Whole numbers survive being written with one decimal, which allows comparing exactly.
        const gpxtool::PixelPoint point{static_cast<double>(written.size() % 1000),
                                        static_cast<double>(i % 7)};
        writer.Add(point);
        written.push_back(point);
      }
    }
    // The paths are read from the group only after the writer has finished and gone out of scope.
    writer.Finish();
  }
  gpxtest::PictureGroup read;
  for (auto c = group.GetFirstPath(); c; c = group.GetNextPath(c)) {
    svg::pathType path = group.GetPathAtCursor(c);
    read.paths.push_back({path.GetClass(), path.GetD()});
  }
  // The first line fills two paths and starts a third, which the lone point
  // of the second and the start of the third line fill; the rest of the
  // third goes on in a fourth.
  ASSERT_EQ(read.paths.size(), 4u);
  std::vector<std::string> classes;
  for (const gpxtest::PicturePath& path : read.paths) {
    classes.push_back(path.cssClass);
    std::size_t points = 0;
    for (const auto& subpath : gpxtest::Subpaths(path.data)) {
      points += subpath.size();
    }
    // The repeated point counts towards the limit too.
    EXPECT_LE(points, kLimit);
  }
  EXPECT_EQ(classes,
            (std::vector<std::string>{"line", "line continued", "line continued", "line continued"}));
  const std::vector<gpxtool::PixelPoint> joined = gpxtest::LinePoints(read);
  ASSERT_EQ(joined.size(), written.size());
  for (std::size_t i = 0; i < joined.size(); ++i) {
    ASSERT_EQ(joined[i].x, written[i].x) << i;
    ASSERT_EQ(joined[i].y, written[i].y) << i;
  }
  // The lone point of the second line is closed, so that it shows.
  EXPECT_NE(read.paths[2].data.find(" Z M"), std::string::npos);
}

}  // namespace
