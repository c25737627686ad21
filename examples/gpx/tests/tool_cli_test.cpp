// SPDX-License-Identifier: MIT
// gpx-tool as a user runs it: exit statuses, output on the right stream, and
// errors on one line in the user's words.
#include <gtest/gtest.h>
#include <ostrel/version.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

// Runs the built gpx-tool through the shell and checks its exit status and what it wrote to each
// stream. RunTool is the one way in: it redirects both streams to scratch files and returns their
// text with the status, which the tests then search or compare. A table of command lines covers
// the cases that need no preparation. The tests after it first write documents or catalogs, feed
// standard input or change the environment, and several pass a result of one run to a second run.
struct ToolRun {
  // -1 when the command did not end by a normal exit.
  int exitCode;
  std::string out;
  std::string err;
};

// A file that cannot be opened gives an empty string, the same as an empty file, so a check for ""
// does not tell the two apart.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `environment` is put before the command, e.g. "env -u XML_CATALOG_FILES";
// `input` is the file standard input comes from.
ToolRun RunTool(const std::string& arguments, const std::string& environment = "",
                const std::string& input = "/dev/null") {
  // The directory is emptied and made anew on each call and removed on return. A test that keeps
  // files of its own across a call must give its directory another name than "cli", or this line
  // would delete them.
  gpxtest::ScratchDirectory directory("cli");
  const std::string out = directory.File("out");
  const std::string err = directory.File("err");
  // The shell splits and expands this line, so a caller has to quote a value that contains spaces,
  // as the catalog list further down does. Standard input is redirected too, by default from
  // /dev/null, so a command that reads it meets the end at once instead of waiting for a terminal.
  const std::string command =
      environment + " " + GPX_TOOL_PATH + " " + arguments + " >" + out + " 2>" + err + " <" + input;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code, so it is decoded with the wait macros.
  // Both files are read while the return value is built, before the directory's destructor removes
  // them.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

// Counts line ends, so a last line without one is not counted: "a\nb" gives 1.
int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// An empty part is found in any text, so Has(text, "") is true.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Data(const std::string& name) { return gpxtest::DataFile(name); }

// One row of the table: a command line and what it must give. The name becomes part of the test's
// name, so it has to be unique and made of letters, digits and underscores.
struct CliCase {
  const char* name;
  std::string arguments;
  int exitCode;
  std::string outPart;  // "" for none expected
  std::string errPart;  // "" when standard error must stay empty
};
// GoogleTest finds this by argument lookup and shows the row's name in its messages; without it
// the struct would be printed as raw bytes.
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class Cli : public ::testing::TestWithParam<CliCase> {};

TEST_P(Cli, ExitsWithItsStatusAndReportsFailuresOnOneLine) {
  const CliCase& c = GetParam();
  const ToolRun run = RunTool(c.arguments);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_TRUE(Has(run.out, c.outPart)) << run.out;
  // The checks below describe an error message, so a row that expects none ends here, after
  // requiring complete silence on standard error.
  if (c.errPart.empty()) {
    EXPECT_EQ(run.err, "");
    return;
  }
  // rfind with position 0 can match only at the start, so a result of 0 means "starts with"; the
  // same idiom is used in the tests below.
  EXPECT_EQ(run.err.rfind("gpx-tool: ", 0), 0u) << run.err;
  EXPECT_TRUE(Has(run.err, c.errPart)) << run.err;
  // Exactly one line end: the message is neither spread over several lines nor left unterminated.
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
  // The user's words: no DOM error codes.
  EXPECT_FALSE(Has(run.err, "DOM error")) << run.err;
  EXPECT_FALSE(Has(run.err, "0x8")) << run.err;
}

// The rows fix the meaning of the statuses: 0 for success, 1 for an invalid document, 2 for wrong
// usage, 3 for a file that cannot be read or written. An invalid document is a result, not an
// error, so ValidateInvalid expects its text on standard output and nothing on standard error.
// With several files the largest status wins: broken (3) and invalid (1) give 3. Plot rows with
// both a bad input and an output under /nonexistent expect the complaint about the input, which
// therefore has to come first.
INSTANTIATE_TEST_SUITE_P(
    Table, Cli,
    ::testing::Values(
        CliCase{"Help", "help", 0, "usage: gpx-tool", ""},
        CliCase{"HelpOption", "--help", 0, "exit status:", ""},
        CliCase{"HelpOfACommand", "help csv", 0, "usage: gpx-tool csv FILE", ""},
        CliCase{"TourHelp", "tour --help", 0, "usage: gpx-tool tour", ""},
        CliCase{"StatsHelp", "stats --help", 0, "usage: gpx-tool stats", ""},
        CliCase{"ValidateHelp", "validate -h", 0, "4 one could not be validated", ""},
        CliCase{"BuildHelp", "build --help", 0, "usage: gpx-tool build", ""},
        CliCase{"CsvHelp", "csv --help " + Data("sample.gpx"), 0, "usage: gpx-tool csv", ""},
        CliCase{"Version", "--version", 0,
                std::string("gpx-tool (ostrel-xml) ") + OSTREL_XML_VERSION_STRING + "\n", ""},
        CliCase{"UnknownCommand", "frobnicate", 2, "", "unknown command 'frobnicate'"},
        CliCase{"UnknownOption", "stats --fast " + Data("sample.gpx"), 2, "", "unknown option --fast"},
        CliCase{"StatsWithoutFiles", "stats", 2, "", "stats needs at least one FILE"},
        CliCase{"StandardInputTwice", "stats - -", 2, "", "standard input (-) can be named only once"},
        CliCase{"StatsOfAMissingFile", "stats /nonexistent/x.gpx", 3, "",
                "stats: cannot read '/nonexistent/x.gpx': no such file"},
        CliCase{"StatsOfADirectory", "stats " + gpxtest::ExampleDir().string(), 3, "",
                "': it is a directory"},
        CliCase{"StatsOfABrokenFile", "stats " + Data("broken.gpx"), 3, "",
                "broken.gpx' is not well-formed XML: "},
        CliCase{"StatsOfAnotherDocument", "stats " + (gpxtest::ExampleDir() / "schema" / "gpx.xsd").string(),
                3, "", "is not a document of <gpx> in http://www.topografix.com/GPX/1/1"},
        CliCase{"StatsOfTheSample", "stats " + Data("sample.gpx"), 0, "1 (2 segments, 7 points)", ""},
        CliCase{"StatsSaysOneSegment", "stats " + gpxtest::GpxpyFile("around-visnjan-with-car.gpx"), 0,
                "1 (1 segment, 104 points)", ""},
        CliCase{"ValidateValid", "validate " + Data("sample.gpx"), 0, "sample.gpx: valid", ""},
        CliCase{"ValidateInvalid", "validate " + Data("sample.gpx") + " " + Data("invalid.gpx"), 1,
                "invalid.gpx: invalid: ", ""},
        CliCase{"ValidateBroken", "validate " + Data("broken.gpx"), 3, "",
                "validate: '" + Data("broken.gpx") + "' is not well-formed XML: "},
        CliCase{"ValidateMissing", "validate /nonexistent/x.gpx", 3, "",
                "validate: cannot read '/nonexistent/x.gpx': no such file"},
        CliCase{"ValidateADeviceFileWithGarminExtensions",
                "validate " + gpxtest::GpxpyFile("track-with-empty-segment.gpx"), 0,
                "track-with-empty-segment.gpx: valid against GPX 1.1; extensions not checked (their schemas "
                "could "
                "not be loaded: http://www.garmin.com/xmlschemas/TrackPointExtensionv1.xsd)\n",
                ""},
        CliCase{"ValidateGivesTheLargestStatus", "validate " + Data("broken.gpx") + " " + Data("invalid.gpx"),
                3, "invalid.gpx: invalid: ", "is not well-formed XML"},
        CliCase{"BuildWithoutPoints", "build /tmp/x.gpx", 2, "", "build needs --points N"},
        CliCase{"BuildWithZeroPoints", "build /tmp/x.gpx --points 0", 2, "", "--points needs a whole number"},
        CliCase{"BuildWithWordPoints", "build /tmp/x.gpx --points many", 2, "", "not 'many'"},
        CliCase{"BuildWithMoreSegmentsThanPoints", "build /tmp/x.gpx --points 3 --segments 5", 2, "",
                "--segments 5 is more than --points 3"},
        CliCase{"BuildIntoAMissingDirectory", "build /nonexistent/dir/x.gpx --points 10", 3, "",
                "build: cannot save to '/nonexistent/dir/x.gpx': the directory '/nonexistent/dir' does not "
                "exist"},
        CliCase{"BuildOntoADirectory", "build " + gpxtest::ExampleDir().string() + " --points 10", 3, "",
                "build: cannot save to '" + gpxtest::ExampleDir().string() + "': it is a directory"},
        CliCase{"CsvOfTheSample", "csv " + Data("sample.gpx"), 0,
                "track,segment,point,lat,lon,ele,time\n1,1,1,", ""},
        CliCase{"CsvWithAMissingStylesheet", "csv " + Data("sample.gpx") + " --stylesheet /nonexistent.xsl",
                3, "", "csv: cannot read the stylesheet '/nonexistent.xsl': no such file"},
        CliCase{"PlotHelp", "plot --help", 0, "usage: gpx-tool plot FILE -o OUT.svg", ""},
        CliCase{"PlotWithoutOutput", "plot " + Data("sample.gpx"), 2, "", "plot needs -o OUT.svg"},
        CliCase{"PlotWithoutFile", "plot -o /nonexistent/x.svg", 2, "", "plot needs exactly one FILE"},
        CliCase{"PlotOfAMissingFile", "plot /nonexistent/x.gpx -o /nonexistent/x.svg", 3, "",
                "plot: cannot read '/nonexistent/x.gpx': no such file"},
        CliCase{"PlotOfABrokenFile", "plot " + Data("broken.gpx") + " -o /nonexistent/x.svg", 3, "",
                "broken.gpx' is not well-formed XML: "},
        CliCase{"PlotOfAnotherDocument",
                "plot " + (gpxtest::ExampleDir() / "schema" / "gpx.xsd").string() + " -o /nonexistent/x.svg",
                3, "", "is not a document of <gpx> in http://www.topografix.com/GPX/1/1"},
        CliCase{
            "PlotIntoAMissingDirectory", "plot " + Data("sample.gpx") + " --output /nonexistent/dir/x.svg", 3,
            "",
            "plot: cannot save to '/nonexistent/dir/x.svg': the directory '/nonexistent/dir' does not exist"},
        CliCase{"MissingCatalog", "--catalog /nonexistent.xml validate " + Data("sample.gpx"), 2, "",
                "the catalog /nonexistent.xml does not exist"},
        CliCase{"TourWithAMissingDataDirectory", "tour --data /nonexistent/data", 3, "",
                "tour: the data directory '/nonexistent/data' does not exist"}),
    [](const ::testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

TEST(CliValues, CsvAndPlotRefuseWhatStatsRefuses) {
  gpxtest::ScratchDirectory directory("cli-values");
  const std::string path = directory.File("bad.gpx");
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the tool opens it. The files written below rely on the same thing.
  std::ofstream(path) << R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t">)"
                         R"(<trk><trkseg><trkpt lat="abc" lon="2"/></trkseg></trk></gpx>)";
  // The plot command writes its picture to standard output here, so the check for empty output
  // covers all three commands alike.
  for (const std::string command : {"stats", "csv", "plot -o - "}) {
    const ToolRun run = RunTool(command + " " + path);
    // The file is well-formed and its root is right; only a value is bad, hence 1 and not the 3 of
    // an unreadable file.
    EXPECT_EQ(run.exitCode, 1) << command;
    // Nothing partial may come out before the failure, not even the header line of the CSV.
    EXPECT_EQ(run.out, "") << command;
    EXPECT_TRUE(Has(run.err, "Invalid value 'abc' for @lat in <trkpt>")) << run.err;
  }
}

TEST(CliStandardStreams, DashReadsStandardInput) {
  const ToolRun stats = RunTool("stats -", "", Data("sample.gpx"));
  EXPECT_EQ(stats.exitCode, 0) << stats.err;
  // With no path to show, the report is headed by the words "standard input".
  EXPECT_EQ(stats.out.rfind("standard input\n", 0), 0u) << stats.out;
  EXPECT_TRUE(Has(stats.out, "1 (2 segments, 7 points)")) << stats.out;

  const ToolRun csv = RunTool("csv -", "", Data("sample.gpx"));
  EXPECT_EQ(csv.exitCode, 0) << csv.err;
  // The header and one line for each of the sample's 7 track points.
  EXPECT_EQ(LineCount(csv.out), 8) << csv.out;

  const ToolRun broken = RunTool("validate -", "", Data("broken.gpx"));
  EXPECT_EQ(broken.exitCode, 3);
  EXPECT_TRUE(Has(broken.err, "'standard input' is not well-formed XML")) << broken.err;
}

TEST(CliStandardStreams, PlotToDashWritesThePictureToStandardOutput) {
  // The first dash is the input, the second the output; the rule that a dash may be named only
  // once concerns inputs.
  const ToolRun run = RunTool("plot - -o -", "", Data("sample.gpx"));
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(
      run.out.rfind("<?xml version='1.0' encoding='UTF-8'?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"", 0),
      0u)
      << run.out.substr(0, 200);
  EXPECT_TRUE(Has(run.out, "<title>standard input</title>")) << run.out.substr(0, 400);
  // Standard output carries the picture, so the report moves to standard error. Comparing the
  // whole text also shows that nothing else was written there.
  EXPECT_EQ(
      run.err,
      "wrote standard output: a picture of 800 x 868 of standard input (7 track points, 3 route points, 3 "
      "waypoints)\n");
}

TEST(CliPlot, WritesThePictureAndSaysWhereItIs) {
  gpxtest::ScratchDirectory directory("cli-plot");
  const std::string path = directory.File("sample.svg");
  const ToolRun run = RunTool("plot " + Data("sample.gpx") + " -o " + path);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // When the picture goes to a file, the report is on standard output. Only the width is checked;
  // the height is left open.
  EXPECT_EQ(run.out.rfind("wrote " + path + ": a picture of 800 x ", 0), 0u) << run.out;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(ReadFile(path).rfind("<?xml", 0), 0u);
}

TEST(CliStandardStreams, BuildToDashWritesTheDocumentToStandardOutput) {
  const ToolRun run = RunTool("build - --points 10");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out.rfind("<?xml", 0), 0u) << run.out;
  EXPECT_TRUE(Has(run.err, "wrote standard output: ")) << run.err;
  // Without --segments, 10 points are split into 4 segments; a single point, tested further down,
  // gives 1.
  EXPECT_TRUE(Has(run.err, "3 waypoints, 1 track, 4 segments, 10 points")) << run.err;
  gpxtest::ScratchDirectory directory("cli-build-dash");
  const std::string saved = directory.File("built.gpx");
  // Saving the captured output and validating it shows that no report text was mixed into the
  // document.
  std::ofstream(saved) << run.out;
  const ToolRun check = RunTool("validate " + saved);
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
}

// Gives each catalog test a directory of its own for the catalogs and documents it writes; it
// lasts until the test ends, across several runs of the tool.
class CliCatalog : public ::testing::Test {
 protected:
  // A catalog that exists and maps something else, as a system catalog does.
  std::string OtherCatalog() {
    // The file is written again on each call and its path returned, ready to be put into
    // XML_CATALOG_FILES. It has no entry for GPX, so a validation that succeeds with it did not
    // get the schema from here.
    const std::string catalog = m_directory.File("other-catalog.xml");
    std::ofstream(catalog) << R"(<catalog xmlns="urn:oasis:names:tc:entity:xmlns:xml:catalog">)"
                              R"(<uri name="http://example.org/other.xsd" uri="other.xsd"/></catalog>)";
    return catalog;
  }
  gpxtest::ScratchDirectory m_directory{"cli-catalog"};
};

// A GPX document whose schema no catalog maps to a local file: nothing is
// fetched, and the document is reported unchecked rather than invalid.
// GPX needs no catalog: it is validated against the schema built into the
// tool, whatever location the document names for it.
TEST_F(CliCatalog, AGpxSchemaLocationNoCatalogMapsNeedsNoCatalog) {
  const std::string path = m_directory.File("elsewhere.gpx");
  std::ofstream(path)
      << R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
         R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
         R"(xsi:schemaLocation="http://www.topografix.com/GPX/1/1 http://example.org/gpx.xsd"/>)";
  // The variable is unset so that a catalog of the machine running the tests cannot influence the
  // result. The invalid file is named as well to show that a schema is really applied: the
  // statuses 0 and 1 combine to 1.
  const ToolRun run = RunTool("validate " + path + " " + Data("invalid.gpx"), "env -u XML_CATALOG_FILES");
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "elsewhere.gpx: valid\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "invalid.gpx: invalid: ")) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(CliCatalog, AnExtensionSchemaNoCatalogMapsLeavesTheDocumentUnchecked) {
  const std::string path = m_directory.File("extended.gpx");
  // The foreign attribute stands on <gpx> itself, where the GPX 1.1 schema has no wildcard, not
  // inside <extensions>. Its schema therefore cannot be passed over as in the Garmin row of the
  // table, which ends with 0 and a note.
  std::ofstream(path)
      << R"(<gpx xmlns="http://www.topografix.com/GPX/1/1" version="1.1" creator="t" )"
         R"(xmlns:ext="urn:example:ext" ext:mark="1" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" )"
         R"(xsi:schemaLocation="urn:example:ext http://example.org/ext.xsd"/>)";
  const ToolRun run = RunTool("validate " + path + " " + Data("invalid.gpx"));
  // 4 stands for a document that could not be validated and outranks the 1 of the invalid file,
  // which is still checked and reported.
  EXPECT_EQ(run.exitCode, 4) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "invalid.gpx: invalid: ")) << run.out;
  // No verdict was reached, so the document appears on standard error only.
  EXPECT_FALSE(Has(run.out, "extended.gpx")) << run.out;
  EXPECT_TRUE(Has(run.err, "gpx-tool: validate: " + path +
                               ": cannot validate: Cannot load the schema for namespace "
                               "'urn:example:ext': 'http://example.org/ext.xsd' is not a local file"))
      << run.err;
  EXPECT_EQ(LineCount(run.err), 1) << run.err;
}

// Another vocabulary is refused as no GPX document, with the exit status of
// a file that cannot be read.
TEST_F(CliCatalog, ADocumentThatIsNotGpxIsRefused) {
  const std::string path = m_directory.File("places.kml");
  std::ofstream(path) << R"(<kml xmlns="http://www.opengis.net/kml/2.2"/>)";
  const ToolRun run = RunTool("validate " + path);
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  // A refused document gets no verdict line, neither valid nor invalid.
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(Has(run.err,
                  "is not a document of <gpx> in http://www.topografix.com/GPX/1/1: its root is <kml> "
                  "in http://www.opengis.net/kml/2.2"))
      << run.err;
}

TEST_F(CliCatalog, TheBundledCatalogIsFoundBesideTheExecutable) {
  // Neither the environment nor a --catalog option names a catalog, so the tool has only what it
  // finds by itself.
  const ToolRun run = RunTool("validate " + Data("sample.gpx"), "env -u XML_CATALOG_FILES");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "sample.gpx: valid")) << run.out;
}

TEST_F(CliCatalog, TheBundledCatalogIsStillConsultedAfterTheEnvironmentsOwn) {
  // The user's catalog replaces the variable's value but must not shut out the tool's own: the
  // sample stays valid, without a warning.
  const ToolRun run = RunTool("validate " + Data("sample.gpx"), "env XML_CATALOG_FILES=" + OtherCatalog());
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Has(run.out, "sample.gpx: valid")) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST_F(CliCatalog, AMissingCatalogOfTheEnvironmentIsWarnedAboutOnce) {
  const std::string missing = m_directory.File("missing-catalog.xml");
  // The variable holds a list separated by spaces, so the value is quoted for the shell. The
  // missing catalog comes first and an existing one second, and two files are validated to show
  // that the warning is not repeated for each.
  const ToolRun run = RunTool("validate " + Data("sample.gpx") + " " + Data("minimal.gpx"),
                              "env XML_CATALOG_FILES='" + missing + " " + OtherCatalog() + "'");
  // A missing catalog is only a warning: it does not change the status, and both files still get
  // their verdict line.
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(LineCount(run.out), 2) << run.out;
  EXPECT_EQ(run.err, "gpx-tool: warning: the XML catalog '" + missing +
                         "' named in XML_CATALOG_FILES does not exist\n");
}

TEST(CliBuild, WritesValidatesAndDescribesTheFile) {
  gpxtest::ScratchDirectory directory("cli-build");
  const std::string path = directory.File("built.gpx");
  // One build command is expected to do three things: write the file, validate it and print its
  // figures. The checks below look for a trace of each on standard output.
  const ToolRun run = RunTool("build " + path + " --points 300 --segments 3");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "wrote " + path + ": ")) << run.out;
  // The line end is part of the expected text, so nothing may follow the number of points.
  EXPECT_TRUE(Has(run.out, "3 waypoints, 1 track, 3 segments, 300 points\n")) << run.out;
  EXPECT_TRUE(Has(run.out, path + ": valid")) << run.out;
  EXPECT_TRUE(Has(run.out, "1 (3 segments, 300 points)")) << run.out;
  EXPECT_EQ(run.err, "");
}

// --indent: the same document, each element on a line of its own at its
// depth, points' values unchanged; valid and of the same figures.
TEST(CliBuild, IndentWritesTheSameDocumentLaidOutForPeople) {
  const ToolRun plain = RunTool("build - --points 20 --segments 2");
  const ToolRun indented = RunTool("build - --points 20 --segments 2 --indent");
  // Stops the test on failure, since the checks below would say nothing useful about missing
  // output.
  ASSERT_EQ(indented.exitCode, 0) << indented.err;
  EXPECT_EQ(LineCount(plain.out), 2) << plain.out;  // the declaration and the document
  // Each of the 20 points takes at least three lines: its start tag, <ele> and its end tag. The
  // lines of the enclosing elements bring the total above 60.
  EXPECT_GT(LineCount(indented.out), 20 * 3) << indented.out;
  // Two spaces a level: <gpx> at 0, <trk> at 2, <trkseg> at 4, <trkpt> at 6 and <ele> at 8.
  EXPECT_TRUE(Has(indented.out, "\n      <trkpt ")) << indented.out;
  EXPECT_TRUE(Has(indented.out, "\n        <ele>")) << indented.out;
  // Without its line breaks and the spaces that start lines, it is the plain one.
  const auto unbroken = [](const std::string& text) {
    std::string out;
    bool lineStart = false;
    for (const char c : text) {
      // lineStart stays true through a whole run of leading spaces and ends at the first other
      // character, so "a\n  <b> c" becomes "a<b> c": spaces within a line are kept and a changed
      // value would still show.
      if (c == '\n' || (lineStart && c == ' ')) {
        lineStart = true;
        continue;
      }
      lineStart = false;
      out += c;
    }
    return out;
  };
  // The plain text goes through the same function because it has line ends of its own, after the
  // declaration and after the document.
  EXPECT_EQ(unbroken(indented.out), unbroken(plain.out));
  gpxtest::ScratchDirectory directory("cli-build-indent");
  const std::string saved = directory.File("indented.gpx");
  std::ofstream(saved) << indented.out;
  // Reading the indented file back shows that the added white space does not disturb the figures.
  const ToolRun check = RunTool("stats " + saved);
  EXPECT_EQ(check.exitCode, 0) << check.err;
  EXPECT_TRUE(Has(check.out, "1 (2 segments, 20 points)")) << check.out;
}

TEST(CliBuild, OneSegmentAndOnePointAreSingular) {
  gpxtest::ScratchDirectory directory("cli-build-one");
  // No --segments is given, so the default has to come down to 1: more segments than points would
  // be refused.
  const ToolRun run = RunTool("build " + directory.File("one.gpx") + " --points 1");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(Has(run.out, "1 track, 1 segment, 1 point\n")) << run.out;
  EXPECT_TRUE(Has(run.out, "1 (1 segment, 1 point)")) << run.out;
}

TEST(CliBuild, ALargeBuildDrawsNoProgressWhenStandardErrorIsNoTerminal) {
  gpxtest::ScratchDirectory directory("cli-build-large");
  // RunTool sends standard error to a file, so it is no terminal here. The build is large so that
  // progress would have had reason to appear.
  const ToolRun run = RunTool("build " + directory.File("large.gpx") + " --points 30000");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

// Points the tool's temporary directory at one that belongs to the test, so that anything the tour
// leaves behind can be seen.
class CliTour : public ::testing::Test {
 protected:
  // The tour's temporary directory is made here.
  gpxtest::ScratchDirectory m_temporary{"cli-tour-tmp"};
  // Only the tool's environment is changed. RunTool's own output files are placed by the test
  // process, outside this directory, and so do not count when it is checked for emptiness.
  // File("") gives the directory itself with a trailing slash.
  std::string Environment() const { return "env TMPDIR=" + m_temporary.File(""); }
  bool TemporaryIsEmpty() const { return std::filesystem::is_empty(m_temporary.File("")); }
};

TEST_F(CliTour, RunsEveryCommandOnTheGivenDataAndRemovesItsFiles) {
  const ToolRun run = RunTool("tour --data " + (gpxtest::ExampleDir() / "data").string(), Environment());
  // The data include an invalid and a broken file, and the tour still ends with 0: their failures
  // are part of what it shows.
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const char* part :
       {"== gpx-tool validate", "== gpx-tool stats", "== gpx-tool build", "== gpx-tool csv",
        "invalid.gpx: invalid", "gpxpy/unicode2.gpx: valid", "synthetic-10000.gpx: valid",
        "track,segment,point,lat,lon,ele,time", "== gpx-tool plot gpxpy/around-visnjan-with-car.gpx -o ",
        "/around-visnjan-with-car.svg: a picture of 800 x ", "keep the picture with --work DIR"}) {
    EXPECT_TRUE(Has(run.out, part)) << part << "\n" << run.out;
  }
  // The whole of standard error is compared, so the complaint about the broken file is the only
  // one allowed. It names the file relative to the data directory, not by its full path.
  EXPECT_EQ(run.err,
            "gpx-tool: validate: 'broken.gpx' is not well-formed XML: Opening and ending tag mismatch: "
            "wpt line 8 and gpx (line 10, column 7)\n");
  // Without --work, the built document and the picture are temporary and must be gone when the
  // tool ends.
  EXPECT_TRUE(TemporaryIsEmpty());
}

TEST_F(CliTour, KeepsTheBuiltFileInTheDirectoryTheUserNames) {
  // The directory is not created here; the tour has to make it.
  const std::string work = m_temporary.File("kept");
  const ToolRun run =
      RunTool("tour --data " + (gpxtest::ExampleDir() / "data" / "gpxpy").string() + " --work " + work,
              Environment());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::is_regular_file(work + "/synthetic-10000.gpx"));
  EXPECT_TRUE(std::filesystem::is_regular_file(work + "/around-visnjan-with-car.svg"));
  // The hint would be pointless once --work is given, so it must not be printed.
  EXPECT_FALSE(Has(run.out, "keep the picture with --work DIR")) << run.out;
}

}  // namespace
