// gpx-tool validate: valid, invalid and broken files with their reasons.
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"
#include "tool/commands.h"

namespace {

using gpxtool::EValidity;

struct ValidateCase {
  const char* file;
  EValidity validity;
  const char* reasonPart;  // a piece of the reason ("" for valid files)
};
void PrintTo(const ValidateCase& c, std::ostream* os) { *os << c.file; }

class ValidateSamples : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateSamples, GiveTheirOutcomeAndReason) {
  const ValidateCase& c = GetParam();
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(gpxtest::DataFile(c.file));
  EXPECT_EQ(report.validity, c.validity) << report.reason;
  if (c.validity == EValidity::Valid) {
    EXPECT_EQ(report.reason, "");
  } else {
    EXPECT_NE(report.reason.find(c.reasonPart), std::string::npos) << report.reason;
    EXPECT_EQ(report.reason.find('\n'), std::string::npos) << report.reason;
  }
}

INSTANTIATE_TEST_SUITE_P(Samples, ValidateSamples,
                         ::testing::Values(ValidateCase{"sample.gpx", EValidity::Valid, ""},
                                           ValidateCase{"minimal.gpx", EValidity::Valid, ""},
                                           ValidateCase{"invalid.gpx", EValidity::Invalid, "wpt"},
                                           ValidateCase{"broken.gpx", EValidity::Unreadable, "wpt"}));

class ValidateWritten : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = directory.File(name);
    std::ofstream(path) << content;
    return path;
  }
  gpxtest::ScratchDirectory directory{"validate"};
};

TEST_F(ValidateWritten, AMissingFileOrADirectoryCannotBeRead) {
  const gpxtool::ValidationReport missing = gpxtest::ValidationOf(directory.File("missing.gpx"));
  EXPECT_EQ(missing.validity, EValidity::Unreadable);
  EXPECT_NE(missing.reason.find("cannot read '"), std::string::npos) << missing.reason;
  EXPECT_NE(missing.reason.find("': no such file"), std::string::npos) << missing.reason;
  const gpxtool::ValidationReport folder = gpxtest::ValidationOf(directory.File(""));
  EXPECT_EQ(folder.validity, EValidity::Unreadable);
  EXPECT_NE(folder.reason.find("it is a directory"), std::string::npos) << folder.reason;
}

TEST_F(ValidateWritten, AValueOutsideItsRangeIsInvalid) {
  const std::string path =
      Write("lat.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
                       R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                       R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 )"
                       R"(http://www.topografix.com/GPX/1/1/gpx.xsd"><wpt lat="91" lon="0"/></gpx>)");
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(path);
  EXPECT_EQ(report.validity, EValidity::Invalid);
  EXPECT_NE(report.reason.find("91"), std::string::npos) << report.reason;
}

TEST_F(ValidateWritten, AnotherRootElementIsInvalid) {
  const std::string path = Write("other.gpx", R"(<route xmlns="http://www.topografix.com/GPX/1/1" )"
                                              R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                                              R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 )"
                                              R"(http://www.topografix.com/GPX/1/1/gpx.xsd"/>)");
  EXPECT_EQ(gpxtest::ValidationOf(path).validity, EValidity::Invalid);
}

}  // namespace
