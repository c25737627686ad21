// gpx-tool as a user runs it: exit codes, output, and errors as one line.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "test_support.h"

namespace {

struct ToolRun {
  int exitCode;
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// `environment` is put before the command, e.g. "env -u XML_CATALOG_FILES".
ToolRun RunTool(const std::string& arguments, const std::string& environment = "") {
  gpxtest::ScratchDirectory directory("cli");
  const std::string out = directory.File("out");
  const std::string err = directory.File("err");
  const std::string command =
      environment + " " + GPX_TOOL_PATH + " " + arguments + " >" + out + " 2>" + err + " </dev/null";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

int LineCount(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct CliCase {
  const char* name;
  std::string arguments;
  int exitCode;
  const char* outPart;  // "" for none expected
  const char* errPart;  // "" when standard error must stay empty
};
void PrintTo(const CliCase& c, std::ostream* os) { *os << c.name; }

class Cli : public ::testing::TestWithParam<CliCase> {};

TEST_P(Cli, ExitsWithItsCodeAndReportsFailuresOnOneLine) {
  const CliCase& c = GetParam();
  const ToolRun run = RunTool(c.arguments);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_NE(run.out.find(c.outPart), std::string::npos) << run.out;
  if (*c.errPart == '\0') {
    EXPECT_EQ(run.err, "");
  } else {
    EXPECT_EQ(run.err.rfind("gpx-tool: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.errPart), std::string::npos) << run.err;
    EXPECT_EQ(LineCount(run.err), 1) << run.err;
  }
}

std::string Data(const std::string& name) { return gpxtest::DataFile(name); }

INSTANTIATE_TEST_SUITE_P(
    Table, Cli,
    ::testing::Values(
        CliCase{"Help", "help", 0, "usage: gpx-tool", ""},
        CliCase{"UnknownCommand", "frobnicate", 2, "", "unknown command 'frobnicate'"},
        CliCase{"UnknownOption", "stats --fast " + Data("sample.gpx"), 2, "", "unknown option --fast"},
        CliCase{"StatsWithoutFiles", "stats", 2, "", "stats needs at least one FILE"},
        CliCase{"StatsOfAMissingFile", "stats /nonexistent/x.gpx", 1, "",
                "Failed to load /nonexistent/x.gpx"},
        CliCase{"StatsOfABrokenFile", "stats " + Data("broken.gpx"), 1, "", "stats: Failed to load"},
        CliCase{"StatsOfTracks", "stats " + Data("sample.gpx"), 0, "1 (2 segments", ""},
        CliCase{"ValidateValid", "validate " + Data("sample.gpx"), 0, "sample.gpx: valid", ""},
        CliCase{"ValidateInvalid", "validate " + Data("sample.gpx") + " " + Data("invalid.gpx"), 1,
                "invalid.gpx: invalid: ", ""},
        CliCase{"ValidateBroken", "validate " + Data("broken.gpx"), 1, "broken.gpx: does not parse: ", ""},
        CliCase{"BuildWithoutPoints", "build /tmp/x.gpx", 2, "", "build needs --points N"},
        CliCase{"BuildWithZeroPoints", "build /tmp/x.gpx --points 0", 2, "", "--points needs a whole number"},
        CliCase{"BuildWithWordPoints", "build /tmp/x.gpx --points many", 2, "", "not 'many'"},
        CliCase{"BuildIntoAMissingDirectory", "build /nonexistent/dir/x.gpx --points 10", 1, "",
                "gpx-tool: "},
        CliCase{"CsvOfSimple", "csv " + Data("sample.gpx"), 0, "track,segment,point,lat,lon,ele,time\n1,1,1,",
                ""},
        CliCase{"CsvWithAMissingStylesheet", "csv " + Data("sample.gpx") + " --stylesheet /nonexistent.xsl",
                1, "", "gpx-tool: "},
        CliCase{"MissingCatalog", "--catalog /nonexistent.xml validate " + Data("sample.gpx"), 2, "",
                "the catalog /nonexistent.xml does not exist"}),
    [](const ::testing::TestParamInfo<CliCase>& info) { return std::string(info.param.name); });

TEST(CliCatalog, TheBundledCatalogIsFoundBesideTheExecutable) {
  const ToolRun run = RunTool("validate " + Data("sample.gpx"), "env -u XML_CATALOG_FILES");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("sample.gpx: valid"), std::string::npos) << run.out;
}

TEST(CliCatalog, WithoutAMappingTheSchemaIsNotFetched) {
  gpxtest::ScratchDirectory directory("empty-catalog");
  const std::string catalog = directory.File("catalog.xml");
  std::ofstream(catalog) << R"(<catalog xmlns="urn:oasis:names:tc:entity:xmlns:xml:catalog"/>)";
  const ToolRun run = RunTool("--catalog " + catalog + " validate " + Data("sample.gpx"));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("sample.gpx: invalid: "), std::string::npos) << run.out << run.err;
}

TEST(CliBuild, WritesValidatesAndDescribesTheFile) {
  gpxtest::ScratchDirectory directory("cli-build");
  const std::string path = directory.File("built.gpx");
  const ToolRun run = RunTool("build " + path + " --points 300 --segments 3");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("wrote " + path), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(path + ": valid"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("1 (3 segments, 300 points)"), std::string::npos) << run.out;
  // Standard error is not a terminal here: no progress bar.
  EXPECT_EQ(run.err, "");
}

TEST(CliTour, RunsEveryCommandOnTheGivenData) {
  const ToolRun run = RunTool("tour --data " + (gpxtest::ExampleDir() / "data").string());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const char* part :
       {"== gpx-tool stats", "== gpx-tool validate", "== gpx-tool build", "== gpx-tool csv",
        "broken.gpx: does not parse", "synthetic-10000.gpx: valid", "1,1,1,46.2000"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
  EXPECT_EQ(run.err, "");
}

}  // namespace
