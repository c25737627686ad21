// SPDX-License-Identifier: MIT
// gpx-tool validate: valid, invalid and broken files with their reasons.
#include <gtest/gtest.h>

#include <fstream>

#include "test_support.h"
#include "tool/commands.h"

namespace {

using gpxtool::EValidity;

// Checks the verdict and reason of gpxtool's validation, first over sample files and then over
// documents written on the spot. The table-driven half turns each sample into a ValidateCase, runs
// it through gpxtest::ValidationOf and compares validity, reason and number of unchecked schemas.
// The other half writes small documents into a scratch directory, each made to reach one verdict,
// and looks for a telling piece of the reason instead of the full text. The Write calls must come
// before the validation that reads their files.
struct ValidateCase {
  std::string file;
  EValidity validity;
  const char* reasonPart;  // a piece of the reason ("" for valid files)
  std::size_t unchecked;   // extension schemas left out
};
// GoogleTest finds this overload by argument-dependent lookup when it shows a parameter; without
// it the struct would appear as a dump of its bytes.
void PrintTo(const ValidateCase& c, std::ostream* os) {
  *os << std::filesystem::path(c.file).filename().string();
}

class ValidateSamples : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(ValidateSamples, GiveTheirOutcomeAndReason) {
  const ValidateCase& c = GetParam();
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(c.file);
  EXPECT_EQ(report.validity, c.validity) << report.reason;
  EXPECT_EQ(report.uncheckedSchemas.size(), c.unchecked);
  if (c.validity == EValidity::Valid) {
    // A valid file must give no reason at all, so reasonPart is not consulted on this branch.
    EXPECT_EQ(report.reason, "");
  } else {
    // An empty reasonPart would be found at position 0 of any reason, so a case that is not valid
    // has to name a piece for this check to mean something.
    EXPECT_NE(report.reason.find(c.reasonPart), std::string::npos) << report.reason;
    // The reason has to stay on one line.
    EXPECT_EQ(report.reason.find('\n'), std::string::npos) << report.reason;
  }
}

// The project's own samples name no extension schema that is left out, hence the fixed 0 for
// unchecked.
ValidateCase Own(const char* name, EValidity validity, const char* reasonPart = "") {
  return {gpxtest::DataFile(name), validity, reasonPart, 0};
}
// The gpxpy files all validate against gpx.xsd alone (their README); four
// name Garmin extension schemas by URL, left out since their content is in
// GPX's lax extension points.
ValidateCase Gpxpy(const char* name, std::size_t unchecked = 0) {
  return {gpxtest::GpxpyFile(name), EValidity::Valid, "", unchecked};
}

// invalid.gpx and broken.gpx look for the same piece, "wpt", so it is the expected validity that
// tells a schema violation from a file that cannot be read as a document.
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

// GoogleTest constructs a new fixture for each test, so m_directory is made anew and files of one
// test are not reused by another.
class ValidateWritten : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& content) {
    std::string path = m_directory.File(name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file. A named stream would still be open at the return, and the content could be missing
    // when the path is used within the same expression, as in ValidationOf(Write(...)).
    std::ofstream(path) << content;
    return path;
  }
  gpxtest::ScratchDirectory m_directory{"validate"};
};

TEST_F(ValidateWritten, AMissingFileOrADirectoryCannotBeRead) {
  const gpxtool::ValidationReport missing = gpxtest::ValidationOf(m_directory.File("missing.gpx"));
  EXPECT_EQ(missing.validity, EValidity::Unreadable);
  // The path stands between this piece and the next, so the two are looked for separately and the
  // test does not depend on where the scratch directory lies.
  EXPECT_NE(missing.reason.find("cannot read '"), std::string::npos) << missing.reason;
  EXPECT_NE(missing.reason.find("': no such file"), std::string::npos) << missing.reason;
  const gpxtool::ValidationReport folder = gpxtest::ValidationOf(m_directory.File(""));
  // A directory shares the verdict of a missing file, and only the reason tells the two apart.
  EXPECT_EQ(folder.validity, EValidity::Unreadable);
  EXPECT_NE(folder.reason.find("it is a directory"), std::string::npos) << folder.reason;
}

// GPX is checked against the binding's own schema: a location the document
// names for it, missing or permissive, changes nothing.
TEST_F(ValidateWritten, TheGpxSchemaADocumentNamesIsNotTheOneUsed) {
  // This schema takes any child and any attribute without looking at them, so a latitude of 91
  // would pass if it were the one used. It lies beside loose.gpx because that document names it by
  // a relative location.
  Write("loose.xsd",
        R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" )"
        R"(targetNamespace="http://www.topografix.com/GPX/1/1"><xs:element name="gpx"><xs:complexType>)"
        R"(<xs:sequence><xs:any processContents="skip" minOccurs="0" maxOccurs="unbounded"/>)"
        R"(</xs:sequence><xs:anyAttribute processContents="skip"/></xs:complexType></xs:element>)"
        R"(</xs:schema>)");
  // The text stops inside the open schemaLocation value, after the namespace and a blank. Each
  // document below appends its own location, closes the quote and finishes the root.
  const std::string head = R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
                           R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                           R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 )";
  // No missing.xsd is written, so a validator that followed the location could not load it.
  const gpxtool::ValidationReport missing =
      gpxtest::ValidationOf(Write("missing.gpx", head + R"(missing.xsd"/>)"));
  EXPECT_EQ(missing.validity, EValidity::Valid) << missing.reason;
  const gpxtool::ValidationReport loose =
      gpxtest::ValidationOf(Write("loose.gpx", head + R"(loose.xsd"><wpt lat="91" lon="0"/></gpx>)"));
  EXPECT_EQ(loose.validity, EValidity::Invalid);
  // The value in the reason shows that the latitude was refused, and not the location or the root.
  EXPECT_NE(loose.reason.find("91"), std::string::npos) << loose.reason;
}

// An extension schema that cannot be loaded, for content GPX does not take
// laxly (an attribute of its own on the root), leaves the document unchecked.
TEST_F(ValidateWritten, AnExtensionSchemaThatCannotBeLoadedLeavesTheDocumentUnchecked) {
  // The location names a file that is never written, and ext:mark puts the root in need of that
  // schema.
  const std::string path =
      Write("extended.gpx", R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
                            R"(xmlns:ext="urn:example:ext" ext:mark="1" )"
                            R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                            R"(xsi:schemaLocation="urn:example:ext missing-ext.xsd"/>)");
  const gpxtool::ValidationReport report = gpxtest::ValidationOf(path);
  // The verdict is Unchecked and not Invalid: without the schema nothing can be said about the
  // attribute either way.
  EXPECT_EQ(report.validity, EValidity::Unchecked) << report.reason;
  EXPECT_NE(report.reason.find("missing-ext.xsd"), std::string::npos) << report.reason;
}

// Here the location is the usual one for GPX, so the only thing wrong is the latitude, 91 against
// a maximum of 90.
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

// Neither another element of GPX's namespace nor another vocabulary is a GPX
// document, whatever schema it names.
TEST_F(ValidateWritten, AnotherRootIsNotAGpxDocument) {
  // The route root has the right namespace and the wrong name; the kml root differs in both. A
  // check of the namespace alone would let the first through.
  const std::string route = Write("other.gpx", R"(<route xmlns="http://www.topografix.com/GPX/1/1" )"
                                               R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
                                               R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 )"
                                               R"(http://www.topografix.com/GPX/1/1/gpx.xsd"/>)");
  const std::string kml = Write("places.gpx", R"(<kml xmlns="http://www.opengis.net/kml/2.2"/>)");
  for (const std::string& path : {route, kml}) {
    const gpxtool::ValidationReport report = gpxtest::ValidationOf(path);
    EXPECT_EQ(report.validity, EValidity::Unreadable) << path;
    EXPECT_NE(report.reason.find("is not a document of <gpx> in http://www.topografix.com/GPX/1/1"),
              std::string::npos)
        << report.reason;
  }
}

}  // namespace
