// SPDX-License-Identifier: MIT
// gpx-tool validate: valid, invalid and broken files with their reasons.
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"
#include "tool/commands.h"

namespace {

using gpxtool::EValidity;

// One file and the report expected for it. The file is a full path, made by Own or Gpxpy below.
struct ValidateCase {
  std::string file;
  EValidity validity;
  const char* reasonPart;  // a piece of the reason ("" for valid files)
  std::size_t unchecked;   // extension schemas left out
};
// Prints the file name without its directories, so the test output does not depend on where the
// examples lie.
void PrintTo(const ValidateCase& c, std::ostream* os) {
  *os << std::filesystem::path(c.file).filename().string();
}

class ValidateSamples : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateSamples, GiveTheirOutcomeAndReason) {
  const ValidateCase& c = GetParam();
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(c.file);
  EXPECT_EQ(report.validity, c.validity) << report.reason;
  // The number of extension schemas left out is checked whatever the outcome: a file can be valid
  // and still have some, as four of the gpxpy files do.
  EXPECT_EQ(report.uncheckedSchemas.size(), c.unchecked);
  // A valid file must give no reason at all. For the others only a piece is compared, so the rest
  // of the parser's or validator's wording is free to differ.
  if (c.validity == EValidity::Valid) {
    EXPECT_EQ(report.reason, "");
  } else {
    EXPECT_NE(report.reason.find(c.reasonPart), std::string::npos) << report.reason;
    // The tool prints a failure on one line, so the reason must not bring a line break with it.
    EXPECT_EQ(report.reason.find('\n'), std::string::npos) << report.reason;
  }
}

// For the project's own samples, which leave no extension schema unchecked.
ValidateCase Own(const char* name, EValidity validity, const char* reasonPart = "") {
  return {gpxtest::DataFile(name), validity, reasonPart, 0};
}
// The gpxpy files all validate against gpx.xsd alone (their README); four
// name Garmin extension schemas by URL, left out since their content is in
// GPX's lax extension points.
ValidateCase Gpxpy(const char* name, std::size_t unchecked = 0) {
  return {gpxtest::GpxpyFile(name), EValidity::Valid, "", unchecked};
}

// The cases have no name generator, so GoogleTest numbers them by position, and a row put in the
// middle renumbers those after it. broken.gpx is Unreadable and not Invalid because it is not
// well-formed, so there is no document to validate.
INSTANTIATE_TEST_SUITE_P(
    Samples, ValidateSamples,
    ::testing::Values(Own("sample.gpx", EValidity::Valid), Own("minimal.gpx", EValidity::Valid),
                      Own("invalid.gpx", EValidity::Invalid, "wpt"),
                      Own("broken.gpx", EValidity::Unreadable, "wpt"),
                      Gpxpy("around-visnjan-with-car.gpx", 4), Gpxpy("custom_schema_locations.gpx", 1),
                      Gpxpy("default_schema_locations.gpx"), Gpxpy("gpx1.1_with_all_fields.gpx"),
                      Gpxpy("gpx_with_garmin_extension.gpx"), Gpxpy("track-with-empty-segment.gpx", 1),
                      Gpxpy("track-with-less-sec-time.gpx", 2), Gpxpy("track-with-small-floats.gpx"),
                      Gpxpy("unicode2.gpx"), Gpxpy("unicode_with_bom_noencoding.gpx")));

// For documents written by the test itself, in a directory that is removed after it.
class ValidateWritten : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = directory.File(name);
    // The temporary stream closes the file at the end of this statement, before the path is
    // returned and read.
    std::ofstream(path) << content;
    return path;
  }
  gpxtest::ScratchDirectory directory{"validate"};
};

TEST_F(ValidateWritten, AMissingFileOrADirectoryCannotBeRead) {
  // Nothing has been written under this name, so the file is missing.
  const gpxtool::ValidationReport missing = gpxtest::ValidationOf(directory.File("missing.gpx"));
  EXPECT_EQ(missing.validity, EValidity::Unreadable);
  EXPECT_NE(missing.reason.find("cannot read '"), std::string::npos) << missing.reason;
  EXPECT_NE(missing.reason.find("': no such file"), std::string::npos) << missing.reason;
  // File("") names the scratch directory itself, which exists but can't be read as a document.
  const gpxtool::ValidationReport folder = gpxtest::ValidationOf(directory.File(""));
  EXPECT_EQ(folder.validity, EValidity::Unreadable);
  EXPECT_NE(folder.reason.find("it is a directory"), std::string::npos) << folder.reason;
}

TEST_F(ValidateWritten, ASchemaThatCannotBeLoadedLeavesTheDocumentUnchecked) {
  // missing.xsd is a relative location, and the test writes no file of that name.
  const std::string path =
      Write("elsewhere.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
                             R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                             R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 missing.xsd"/>)");
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(path);
  // Without its schema nothing is known about the document, so the outcome is neither Valid nor
  // Invalid, and the reason names the schema.
  EXPECT_EQ(report.validity, EValidity::Unchecked) << report.reason;
  EXPECT_NE(report.reason.find("missing.xsd"), std::string::npos) << report.reason;
}

TEST_F(ValidateWritten, AValueOutsideItsRangeIsInvalid) {
  const std::string path =
      Write("lat.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
                       R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                       R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 )"
                       R"(http://www.topografix.com/GPX/1/1/gpx.xsd"><wpt lat="91" lon="0"/></gpx>)");
  // GPX limits latitudes to 90 degrees, so 91 is a proper number that only the schema's range can
  // reject. The reason must quote the value, so that the user can find it.
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(path);
  EXPECT_EQ(report.validity, EValidity::Invalid);
  EXPECT_NE(report.reason.find("91"), std::string::npos) << report.reason;
}

// The element is in the GPX namespace and the text is well-formed, but the schema declares only
// gpx as a root element. The outcome is therefore Invalid and not Unreadable.
TEST_F(ValidateWritten, AnotherRootElementIsInvalid) {
  const std::string path = Write("other.gpx", R"(<route xmlns="http://www.topografix.com/GPX/1/1" )"
                                              R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                                              R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 )"
                                              R"(http://www.topografix.com/GPX/1/1/gpx.xsd"/>)");
  EXPECT_EQ(gpxtest::ValidationOf(path).validity, EValidity::Invalid);
}

}  // namespace
