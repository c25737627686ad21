// SPDX-License-Identifier: MIT
// The command: one line for each error (file, line, what), a non-zero exit
// status and no output at all then; the same output for the same input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs the built schema generator as a child process and judges it by exit status, printed text
// and the files it leaves. RunTool starts the command and collects the result, while
// FreshDirectory names an output directory that does not exist yet. The error table feeds one bad
// command line per row, and the remaining tests run good ones and look at the generated files
// through Contents or directly.
const std::string kTool = OSTREL_XSD_PATH;
const std::string kCases = GENERATOR_TEST_DATA "/cases/";

struct Result {
  // The exit code of the command, or -1 when it could not be started or did not exit normally.
  int status;
  std::string output;  // standard output and standard error
};

Result RunTool(const std::string& arguments) {
  // popen captures standard output alone, so standard error is joined to it here. The shell splits
  // the argument string at spaces, which lets one string carry several options.
  const std::string command = kTool + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result result{-1, {}};
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  // Reads until fread returns 0, so the output is complete, and the child is not left blocked on a
  // full pipe when pclose waits for it.
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.output.append(buffer.data(), read);
  const int status = pclose(pipe);
  // pclose returns a wait status that has to be decoded before it can be compared with an exit
  // code. The fallback of -1 matches neither the 0 nor the 1 the tests expect.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// The process id keeps test processes that run at the same time apart. What an earlier run left is
// removed and the directory is not created again, so its existence later means that the tool made
// it.
fs::path FreshDirectory(const std::string& name) {
  const fs::path directory =
      fs::temp_directory_path() / ("ostrel-xsd-test-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(directory);
  return directory;
}

struct ErrorCase {
  // Used as the test's name and as part of its output directory, so it must be unique and made of
  // letters and digits.
  const char* name;
  std::string arguments;
  std::string message;  // the whole line must contain it
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

class CommandErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandErrors, AreOneLineWithAFailingStatusAndNoOutput) {
  const fs::path out = FreshDirectory(GetParam().name);
  const Result result = RunTool("-o " + out.string() + " " + GetParam().arguments);
  EXPECT_EQ(result.status, 1);
  // rfind with start position 0 can match only at the very beginning, so this is a test for the
  // prefix.
  EXPECT_EQ(result.output.rfind("ostrel-xsd: ", 0), 0u) << result.output;
  EXPECT_NE(result.output.find(GetParam().message), std::string::npos) << result.output;
  // Exactly one newline means exactly one error line, since standard error is part of the output.
  EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
  EXPECT_FALSE(fs::exists(out)) << "output written for a failed run";
}

// Each row's arguments follow "-o" and the output directory. OptionWithoutValue puts its option
// last, so that nothing is left to serve as its value.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandErrors,
    ::testing::Values(
        ErrorCase{"NoSchema", "", "no schema given"},
        ErrorCase{"UnknownOption", "--frobnicate " + kCases + "collisions.xsd",
                  "unknown option '--frobnicate'"},
        ErrorCase{"OptionWithoutValue", kCases + "collisions.xsd --namespace-map",
                  "--namespace-map needs a value"},
        ErrorCase{"BadNamespaceName",
                  "--namespace-map urn:ostrel:tests:collisions=9x " + kCases + "collisions.xsd",
                  "'9x' is no C++ namespace name"},
        ErrorCase{"MissingFile", kCases + "nowhere.xsd", "nowhere.xsd: no such schema file"},
        ErrorCase{"NotWellFormed", kCases + "not-well-formed.xsd", "not-well-formed.xsd:5: not well-formed"},
        ErrorCase{
            "ValidatorRefuses", kCases + "invalid-reference.xsd",
            "invalid-reference.xsd: the validator refuses the schema set: The schema could not be compiled"},
        ErrorCase{"NetworkImport", kCases + "remote-import.xsd",
                  "remote-import.xsd:5: cannot read the schema 'http://example.invalid/elsewhere.xsd'"},
        ErrorCase{"NotSupported", kCases + "qname-list.xsd",
                  "qname-list.xsd:7: a list of qualified names is not supported"}),
    [](const auto& info) { return std::string(info.param.name); });

// Maps each file name to its bytes. Binary mode keeps line ends as they are, and the sorted map
// makes the order in which the directory is listed irrelevant. Subdirectories are not entered.
std::map<std::string, std::string> Contents(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(Command, SameInputGivesTheSameBytes) {
  const fs::path first = FreshDirectory("first");
  const fs::path second = FreshDirectory("second");
  const std::string schemas = kCases + "collisions.xsd";
  ASSERT_EQ(RunTool("-o " + first.string() + " " + schemas).status, 0);
  // The second run also writes a round-trip program into its output directory; the other files
  // must not change because of it. That extra file is taken out before the comparison.
  ASSERT_EQ(RunTool("-o " + second.string() + " --roundtrip-program " + (second / "rt.cpp").string() + " " +
                    schemas)
                .status,
            0);
  std::map<std::string, std::string> a = Contents(first);
  std::map<std::string, std::string> b = Contents(second);
  b.erase("rt.cpp");
  EXPECT_EQ(a, b);
  // Two runs that wrote next to nothing would also compare equal, so at least five files are
  // required.
  EXPECT_GT(a.size(), 4u);
  fs::remove_all(first);
  fs::remove_all(second);
}

TEST(Command, CircularIncludesAndRecursiveTypesAreReadOnce) {
  const fs::path out = FreshDirectory("circular");
  const Result result = RunTool("-o " + out.string() + " " + kCases + "circular-a.xsd");
  ASSERT_EQ(result.status, 0) << result.output;
  const std::map<std::string, std::string> files = Contents(out);
  // Node and Leaf refer to each other: one header holds both.
  ASSERT_TRUE(files.contains("node.h"));
  // The space after the name keeps a longer class name that starts with Leaf from matching.
  EXPECT_NE(files.at("node.h").find("class Leaf "), std::string::npos);
  EXPECT_FALSE(files.contains("leaf.h"));
  fs::remove_all(out);
}

// The catalog's entries are relative to the catalog, wherever the command
// runs and however the catalog is named.
TEST(Command, ACatalogNamedByARelativePathResolvesItsEntries) {
  const fs::path out = FreshDirectory("relative-catalog");
  const fs::path started = fs::current_path();
  // A child process inherits the working directory, so the relative catalog and schema paths below
  // are resolved from the test data. The directory belongs to the whole test process and is put
  // back before any check can leave the test.
  fs::current_path(GENERATOR_TEST_DATA);
  const Result result =
      RunTool("-o " + out.string() + " --catalog kml-2.2/catalog.xml --name kml kml-2.2/ogckml22.xsd");
  fs::current_path(started);
  EXPECT_EQ(result.status, 0) << result.output;
  EXPECT_TRUE(fs::exists(out / "x_al_types.h")) << "the import through the catalog was not read";
  fs::remove_all(out);
}

TEST(Command, VersionAndHelp) {
  const Result version = RunTool("--version");
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so the version has to be the only line printed.
  EXPECT_EQ(version.output, std::string("ostrel-xsd (ostrel-xml) ") + OSTREL_XSD_VERSION + "\n");
  const Result help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--namespace-map URI=NS"), std::string::npos) << help.output;
}

}  // namespace
