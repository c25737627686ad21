// SPDX-License-Identifier: MIT
// The command: one line for each error ("file:line:column: error: what"),
// exit status 2 for a wrong command line and 1 for a set that cannot be
// bound, and no output at all then; the same output for the same input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Copied from a macro the build defines into a std::string, so that it can be joined with the
// arguments.
const std::string kTool = OSTREL_XSD_PATH;
// Ends in a slash, so file names are appended directly; the DirectoryAsSchema case passes it
// unchanged as a directory.
const std::string kCases = GENERATOR_TEST_DATA "/cases/";

struct Result {
  // The exit status of the command, or -1 if it could not be started or did not exit normally.
  int status;
  std::string output;  // standard output and standard error
};

// Within two minutes: a command that would wait for ever fails instead.
Result RunTool(const std::string& arguments) {
  // The shell reads this text, which is how '' in a case reaches the command as an empty argument.
  // Joining the two streams puts warnings and errors into one output in the order they were
  // written. On expiry timeout exits with 124, which matches none of the statuses 0, 1 and 2 that
  // the tests expect.
  const std::string command = "timeout 120 " + kTool + " " + arguments + " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  Result result{-1, {}};
  // Without a pipe the result keeps -1 and an empty output, so a check of the status fails with no
  // null stream being read.
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  // Ends when fread gives 0, at the end of the output or on an error. The count is passed on to
  // append, so a short last block adds no stale bytes of the buffer.
  while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), pipe))
    result.output.append(buffer.data(), read);
  // pclose waits for the command to end and gives a wait status, not the exit code. On Linux exit
  // code 2 arrives as 512, and WEXITSTATUS turns it back into 2.
  const int status = pclose(pipe);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

// Returns a path where nothing exists: leftovers are removed and the directory is not made. Tests
// that put files there create it first, while others rely on its absence to see whether the
// command wrote output. The process id keeps test programs running at the same time apart.
fs::path FreshDirectory(const std::string& name) {
  const fs::path directory =
      fs::temp_directory_path() / ("ostrel-xsd-test-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(directory);
  return directory;
}

// The name serves twice, as the test's name and as part of its output directory, so it must be
// unique in the table and made of letters, digits and underscores.
struct ErrorCase {
  const char* name;
  std::string arguments;
  int status;           // 2 for a wrong command line, 1 for a set that cannot be bound
  std::string message;  // the error line starts with it
};
// GoogleTest finds this by argument-dependent lookup and prints the name; without it a failure
// would show the bytes of the struct.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Lines of the output other than warnings.
std::ptrdiff_t ErrorLines(const std::string& output) {
  // Counts line ends and takes one off for each warning marker, which holds as long as a warning
  // is one line. Two warnings and an error give 3 - 2 = 1. A last line without its line end is not
  // counted.
  std::ptrdiff_t lines = std::count(output.begin(), output.end(), '\n');
  for (std::size_t at = output.find(": warning: "); at != std::string::npos;
       at = output.find(": warning: ", at + 1))
    --lines;
  return lines;
}

// The last line of the output: the error, after any warnings.
std::string LastLine(const std::string& output) {
  // The index of the last character, taken to be the final line end, or 0 for an empty output.
  const std::size_t end = output.empty() ? 0 : output.size() - 1;
  // The search goes backwards from the character before the final line end, so that one is not
  // found. In "a\nbc\n" end is 4, the search starts at 3 and finds 1, and the result is "bc\n".
  const std::size_t start = output.rfind('\n', end == 0 ? 0 : end - 1);
  // With no earlier line end the whole output is the last line. The final line end stays in the
  // result, which does no harm to callers that compare the beginning.
  return output.substr(start == std::string::npos || end == 0 ? 0 : start + 1);
}

class CommandErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(CommandErrors, AreOneLineWithTheirStatusAndNoOutput) {
  const fs::path out = FreshDirectory(GetParam().name);
  // The test's own -o comes first, so the case EmptyOutputDirectory gives the option a second
  // time, with an empty value.
  const Result result = RunTool("-o " + out.string() + " " + GetParam().arguments);
  EXPECT_EQ(result.status, GetParam().status) << result.output;
  // rfind with position 0 can match at the very start and nowhere else, so a result of 0 means
  // that the line starts with the message. The messages in the table may therefore stop before the
  // end of the line.
  EXPECT_EQ(LastLine(result.output).rfind(GetParam().message, 0), 0u) << result.output;
  EXPECT_EQ(ErrorLines(result.output), 1) << result.output;
  EXPECT_FALSE(fs::exists(out)) << "output written for a failed run";
}

// Status 2 also covers options that can be judged only against the schema set, such as a mapping
// for a namespace it does not have. Status 1 covers schema and catalog files that cannot be read
// and sets that the parser or the validator refuses. The position varies with the source of the
// error: line and column from the parser, a line alone or no position from the validator.
INSTANTIATE_TEST_SUITE_P(
    Table, CommandErrors,
    ::testing::Values(
        ErrorCase{"NoSchema", "", 2, "ostrel-xsd: error: no schema given"},
        ErrorCase{"UnknownOption", "--frobnicate " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: unknown option '--frobnicate'"},
        ErrorCase{"OptionWithoutValue", kCases + "collisions.xsd --namespace-map", 2,
                  "ostrel-xsd: error: --namespace-map needs a value"},
        ErrorCase{"MappingWithoutValue", "--schema-location urn:a " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: --schema-location: expected URI=VALUE, got 'urn:a'"},
        ErrorCase{"BadNamespaceName",
                  "--namespace-map urn:ostrel:tests:collisions=9x " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: --namespace-map: '9x' is no C++ namespace name"},
        // A mistyped namespace would change nothing in silence.
        ErrorCase{"MappedNamespaceNotInTheSet",
                  "--namespace-map urn:ostrel:tests:colisions=c " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: --namespace-map: the schema set has no namespace "
                  "'urn:ostrel:tests:colisions' (its namespaces: urn:ostrel:tests:collisions)"},
        ErrorCase{
            "MappedNoNamespaceNotInTheSet", "--namespace-map =c " + kCases + "collisions.xsd", 2,
            "ostrel-xsd: error: --namespace-map: the schema set has no schema without target namespace"},
        ErrorCase{"LocatedNamespaceNotInTheSet",
                  "--schema-location urn:elsewhere=x.xsd " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: --schema-location: the schema set has no namespace 'urn:elsewhere'"},
        ErrorCase{"MissingFile", kCases + "nowhere.xsd", 1,
                  kCases + "nowhere.xsd: error: cannot read the schema file: No such file or directory"},
        ErrorCase{"EmptySchemaName", "''", 1, "ostrel-xsd: error: an empty name names no schema file"},
        ErrorCase{"DirectoryAsSchema", kCases, 1,
                  kCases + ": error: cannot read the schema file: it is a directory"},
        ErrorCase{"DeviceAsSchema", "/dev/null", 1,
                  "/dev/null: error: cannot read the schema file: it is a character device"},
        ErrorCase{"EmptyOutputDirectory", "-o '' " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: -o: an empty name names no directory"},
        ErrorCase{"BadName", "--name a-b " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: --name: 'a-b' is no file name of letters, digits and underscores"},
        ErrorCase{"EmptyDepfile", "--depfile '' " + kCases + "collisions.xsd", 2,
                  "ostrel-xsd: error: --depfile: an empty name names no file"},
        ErrorCase{"MissingCatalog", "--catalog " + kCases + "nowhere.xml " + kCases + "collisions.xsd", 1,
                  kCases + "nowhere.xml: error: cannot read the catalog: No such file or directory"},
        ErrorCase{
            "NotWellFormed", kCases + "not-well-formed.xsd", 1,
            kCases + "not-well-formed.xsd:5:13: error: not well-formed: Opening and ending tag mismatch"},
        // The line the validator stopped at leads, as the parser's does.
        ErrorCase{
            "ValidatorRefuses", kCases + "invalid-reference.xsd", 1,
            kCases + "invalid-reference.xsd:6: error: the validator refuses the schema set: The schema could "
                     "not be compiled: element decl. '{urn:ostrel:tests:invalid}root'"},
        // Skipped with a warning as libxml2 skips it; the validator refuses
        // what it cannot read.
        ErrorCase{"NetworkImport", kCases + "remote-import.xsd", 1,
                  kCases +
                      "remote-import.xsd: error: the validator refuses the schema set: The schema could not "
                      "be read: 'http://example.invalid/elsewhere.xsd' is not a local file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory of schema documents, the command run inside it: the paths of
// messages are those given, and what they reach is named from there too.
class RelativePaths : public ::testing::Test {
 protected:
  void SetUp() override {
    // Makes the directory and its subdirectory in one call, as FreshDirectory only gives a path.
    fs::create_directories(m_directory / "parts");
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before a
    // command reads the file.
    std::ofstream(m_directory / "main.xsd") << Schema("<xs:include schemaLocation='parts/types.xsd'/>\n");
    std::ofstream(m_directory / "refused.xsd")
        << Schema("<xs:include schemaLocation='parts/refused.xsd'/>\n");
    std::ofstream(m_directory / "broken.xsd") << Schema("<xs:include schemaLocation='parts/broken.xsd'/>\n");
    std::ofstream(m_directory / "parts" / "types.xsd") << Schema("<xs:element name='a' type='xs:int'/>\n");
    std::ofstream(m_directory / "parts" / "refused.xsd") << Schema("<xs:element name='a' type='Missing'/>\n");
    std::ofstream(m_directory / "parts" / "broken.xsd") << Schema("<xs:element name='a'>\n");
    // The command inherits the working directory of the test process, so changing it here makes
    // the relative arguments of RunTool start from this directory. It comes last, when the files
    // are in place.
    fs::current_path(m_directory);
  }
  void TearDown() override {
    // The process goes back before the directory is removed; otherwise later tests would start in
    // a directory that no longer exists.
    fs::current_path(m_started);
    fs::remove_all(m_directory);
  }

  static std::string Schema(const std::string& content) {
    return "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>\n" + content + "</xs:schema>\n";
  }

  // Set while the fixture is constructed, before SetUp changes the working directory, so it holds
  // the directory to go back to.
  const fs::path m_started = fs::current_path();
  const fs::path m_directory = FreshDirectory("relative-paths");
};

TEST_F(RelativePaths, NameTheFilesAsGivenAndWhatTheyIncludeFromThere) {
  Result result = RunTool("-o out broken.xsd");
  EXPECT_EQ(result.status, 1);
  // The match at position 0 also shows that nothing, not even a warning, comes before the error.
  EXPECT_EQ(result.output.rfind("parts/broken.xsd:3:", 0), 0u) << result.output;
  EXPECT_NE(result.output.find(": error: not well-formed: "), std::string::npos) << result.output;
  // The leading "./" of the argument does not show in the expected path of the included file.
  result = RunTool("-o out ./refused.xsd");
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.output.rfind("parts/refused.xsd:2: error: the validator refuses the schema set: ", 0), 0u)
      << result.output;
  // Given absolutely, named absolutely.
  result = RunTool("-o out " + (m_directory / "refused.xsd").string());
  EXPECT_EQ(result.output.rfind((m_directory / "parts" / "refused.xsd").string() + ":2: error: ", 0), 0u)
      << result.output;
  // The three failed runs above used the same output directory, so this successful run, which
  // creates it, must not bring out a header of theirs.
  EXPECT_EQ(RunTool("-o out main.xsd").status, 0);
  // The relative path is resolved by the test process itself, which is still inside the fixture's
  // directory.
  EXPECT_FALSE(fs::exists("out/refused_xsd.h"));
}

TEST(Command, WarningsAreLocatedLinesBeforeTheError) {
  const fs::path started = fs::current_path();
  // Makes the schema path in the arguments relative, so that the expected messages can hold it
  // without the place of the test data.
  fs::current_path(GENERATOR_TEST_DATA);
  const Result result = RunTool("-o " + FreshDirectory("warning").string() + " cases/remote-import.xsd");
  // Restored before the expectations, so a failing check cannot leave later tests in the wrong
  // directory.
  fs::current_path(started);
  // The warning must be at the very start of the output and the error on its last line, which
  // fixes their order.
  EXPECT_EQ(result.output.rfind("cases/remote-import.xsd:5: warning: the import of "
                                "'http://example.invalid/elsewhere.xsd' is skipped: ",
                                0),
            0u)
      << result.output;
  EXPECT_EQ(LastLine(result.output).rfind("cases/remote-import.xsd: error: the validator refuses", 0), 0u)
      << result.output;
}

// A named pipe in a fresh directory, with nothing writing to it: reading it
// would wait for ever, writing over it would replace it.
struct Pipe {
  // Removed by the test that asked for the pipe, together with the pipe and whatever else was put
  // in it.
  fs::path directory;
  fs::path path;
};
Pipe MakePipe(const std::string& name) {
  const fs::path directory = FreshDirectory(name);
  fs::create_directories(directory);
  const fs::path path = directory / "pipe";
  // EXPECT and not ASSERT, because a fatal assertion returns without a value and this function has
  // to return a Pipe.
  EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
  return {directory, path};
}

TEST(Command, ANamedPipeIsRefusedWithoutBeingOpened) {
  const Pipe pipe = MakePipe("pipe-input");
  const fs::path out = pipe.directory / "out";
  // The pipe is given once as the schema and once as the catalog, with a readable schema beside it
  // in the second run.
  for (const std::string& arguments :
       {"-o " + out.string() + " " + pipe.path.string(),
        "-o " + out.string() + " --catalog " + pipe.path.string() + " " + kCases + "collisions.xsd"}) {
    const Result result = RunTool(arguments);
    // Had the command opened the pipe to read, it would block for want of a writer until the time
    // limit, and the status would be 124 instead of 1.
    EXPECT_EQ(result.status, 1) << arguments;
    // Stops after "cannot read the " because the next words differ: the message goes on with the
    // schema file or with the catalog.
    EXPECT_NE(result.output.find(pipe.path.string() + ": error: cannot read the "), std::string::npos)
        << result.output;
    EXPECT_NE(result.output.find(": it is a named pipe (only regular files are read)"), std::string::npos)
        << result.output;
  }
  EXPECT_FALSE(fs::exists(out));
  fs::remove_all(pipe.directory);
}

struct OutputCase {
  const char* name;
  std::string obstacle;  // made a directory inside the output directory
  std::string message;
};
void PrintTo(const OutputCase& c, std::ostream* os) { *os << c.name; }

class OutputErrors : public ::testing::TestWithParam<OutputCase> {};

// A directory where an output goes: the message names the file, the schema
// component it is for and why; no output or temporary file is left behind.
TEST_P(OutputErrors, NameTheFileItsComponentAndWhy) {
  const fs::path out = FreshDirectory(GetParam().name);
  // Makes the output directory and, in it, a directory with the name of a file the command has to
  // write, so that one output fails while the others could be written.
  fs::create_directories(out / GetParam().obstacle);
  const Result result = RunTool("-o " + out.string() + " " + kCases + "collisions.xsd");
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find((out / GetParam().obstacle).string() + ": error: cannot write " +
                               GetParam().message),
            std::string::npos)
      << result.output;
  // Counts line ends without taking off warnings, so this also demands that the run give no
  // warning.
  EXPECT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1) << result.output;
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(out)) left.push_back(entry.path().filename().string());
  // The obstacle must be the one entry left. Headers written before the failure or temporary files
  // would make the list longer.
  EXPECT_EQ(left, std::vector<std::string>{GetParam().obstacle});
  fs::remove_all(out);
}

// The cases go from the files of the whole binding to those of a single class. Where a file
// belongs to one schema component, the message also gives the line in the schema that declares it.
INSTANTIATE_TEST_SUITE_P(
    Table, OutputErrors,
    ::testing::Values(
        OutputCase{"UmbrellaHeader", "collisions_xsd.h",
                   "the umbrella header of the binding: it is a directory"},
        OutputCase{"Source", "collisions_xsd.cpp", "the source of the binding: it is a directory"},
        OutputCase{"TypesHeader", "c_types_xsd.h",
                   "the types of the namespace 'urn:ostrel:tests:collisions': it is a directory"},
        OutputCase{"ClassHeader", "item_xsd.h",
                   "the class item of the complex type 'item' (collisions.xsd:15): it is a directory"},
        OutputCase{
            "AnonymousTypeHeader", "item_type_type_xsd.h",
            "the class itemTypeType of the anonymous complex type of 'itemType' (collisions.xsd:11): it is "
            "a directory"},
        OutputCase{
            "DocumentHeader", "item_doc_xsd.h",
            "the document class CItemDoc of the element 'item' (collisions.xsd:9): it is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The default name comes from the first schema's file name, which may start
// with a digit or hold a hyphen: the files are named after it all the same.
TEST(Command, ASchemaFileNameThatStartsWithADigitNamesTheBinding) {
  const fs::path out = FreshDirectory("digit-name");
  // copy_file does not make missing directories, so the directory must exist before the schema is
  // copied into it.
  fs::create_directories(out);
  const fs::path schema = out / "582906-1_0.xsd";
  fs::copy_file(kCases + "collisions.xsd", schema);
  const Result result = RunTool("-o " + (out / "binding").string() + " " + schema.string());
  EXPECT_EQ(result.status, 0) << result.output;
  // The hyphen becomes an underscore and the leading digit stays: 582906-1_0.xsd gives
  // 582906_1_0_xsd.h.
  EXPECT_TRUE(fs::exists(out / "binding" / "582906_1_0_xsd.h")) << result.output;
  EXPECT_EQ(RunTool("-o " + (out / "named").string() + " --name 2nd " + schema.string()).status, 0);
  // A name given with --name is used as it is, without the _xsd ending that the default name gets.
  EXPECT_TRUE(fs::exists(out / "named" / "2nd.cpp"));
  fs::remove_all(out);
}

TEST(Command, AnOutputDirectoryThatCannotBeMadeSaysWhy) {
  const std::string schema = kCases + "collisions.xsd";
  // The schema itself is named as the output directory, so the path exists but is a regular file.
  Result result = RunTool("-o " + schema + " " + schema);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find(schema + ": error: cannot create the output directory: it is a regular file"),
            std::string::npos)
      << result.output;
  // Here the path does not exist and its parent is a regular file, so the reason comes in the
  // system's words for that case.
  result = RunTool("-o " + schema + "/out " + schema);
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.output.find(schema + "/out: error: cannot create the output directory: Not a directory"),
            std::string::npos)
      << result.output;
}

// The round-trip program and the dependency rule are never written over a
// named pipe (nor read from it to compare).
TEST(Command, AnOutputFileIsNeverWrittenOverANamedPipe) {
  const Pipe pipe = MakePipe("pipe-output");
  const fs::path out = pipe.directory / "out";
  for (const auto& [option, role] : {std::pair{"--roundtrip-program", "the round-trip program"},
                                     std::pair{"--depfile", "the dependency rule"}}) {
    // A comparison with the old content would open the pipe and block, so the time limit in
    // RunTool turns that into a wrong status too.
    const Result result = RunTool("-o " + out.string() + " " + option + " " + pipe.path.string() + " " +
                                  kCases + "collisions.xsd");
    EXPECT_EQ(result.status, 1) << option;
    EXPECT_NE(
        result.output.find(pipe.path.string() + ": error: cannot write " + role + ": it is a named pipe"),
        std::string::npos)
        << result.output;
    // Writing a temporary file and renaming it over the path would leave a regular file here, so
    // the type is checked after each run.
    EXPECT_TRUE(fs::is_fifo(pipe.path));
  }
  fs::remove_all(pipe.directory);
}

// The key is the file name without its directory, which lets the contents of two output
// directories be compared directly.
std::map<std::string, std::string> Contents(const fs::path& directory) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    // Binary mode and the stream buffer iterators keep the bytes as they are, white space and line
    // ends included.
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

TEST(Command, SameInputGivesTheSameBytes) {
  const fs::path first = FreshDirectory("first");
  const fs::path second = FreshDirectory("second");
  const std::string schemas = kCases + "collisions.xsd";
  // ASSERT, because comparing the directories says nothing if one of the runs failed.
  ASSERT_EQ(RunTool("-o " + first.string() + " " + schemas).status, 0);
  // The second run also asks for the round-trip program and puts it among the other outputs, so
  // the comparison shows as well that this option changes none of them.
  ASSERT_EQ(RunTool("-o " + second.string() + " --roundtrip-program " + (second / "rt.cpp").string() + " " +
                    schemas)
                .status,
            0);
  std::map<std::string, std::string> a = Contents(first);
  std::map<std::string, std::string> b = Contents(second);
  // Written by the second run alone, so it is taken out before the two maps are compared.
  b.erase("rt.cpp");
  EXPECT_EQ(a, b);
  // Two empty directories would be equal too; this makes sure that there was something to compare.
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
  ASSERT_TRUE(files.contains("node_xsd.h"));
  // The space after the name keeps a class whose name merely begins with Leaf from matching.
  EXPECT_NE(files.at("node_xsd.h").find("class Leaf "), std::string::npos);
  EXPECT_FALSE(files.contains("leaf_xsd.h"));
  fs::remove_all(out);
}

// The catalog's entries are relative to the catalog, wherever the command
// runs and however the catalog is named.
TEST(Command, ACatalogNamedByARelativePathResolvesItsEntries) {
  const fs::path out = FreshDirectory("relative-catalog");
  const fs::path started = fs::current_path();
  // The catalog's entries must resolve against kml-2.2, where the catalog lies, and not against
  // this directory, where the command runs.
  fs::current_path(GENERATOR_TEST_DATA);
  const Result result =
      RunTool("-o " + out.string() + " --catalog kml-2.2/catalog.xml --name kml kml-2.2/ogckml22.xsd");
  fs::current_path(started);
  EXPECT_EQ(result.status, 0) << result.output;
  // This header comes from an imported namespace, so its presence shows that the entry in the
  // catalog led to the schema.
  EXPECT_TRUE(fs::exists(out / "x_al_types_xsd.h")) << "the import through the catalog was not read";
  fs::remove_all(out);
}

// Type names of 300 and 1,000 letters that differ only at their ends: each
// gets a header the file system takes, named by the shortening rule.
class LongNames : public ::testing::TestWithParam<std::size_t> {};

TEST_P(LongNames, GiveFileNamesTheFileSystemTakes) {
  const fs::path out = FreshDirectory("long-names-" + std::to_string(GetParam()));
  fs::create_directories(out);
  // For 300 this is 299 times 't' and then the last letter. Common file systems take 255 bytes in
  // a file name, so neither length could be used unshortened, and cutting off the end would make
  // the two names equal.
  const std::string a = std::string(GetParam() - 1, 't') + "A";
  const std::string b = std::string(GetParam() - 1, 't') + "B";
  const fs::path schema = out / "long.xsd";
  std::ofstream(schema) << "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                        << "<xs:complexType name='" << a << "'><xs:attribute name='x'/></xs:complexType>"
                        << "<xs:complexType name='" << b << "'><xs:attribute name='y'/></xs:complexType>"
                        << "<xs:element name='" << a << "' type='" << a << "'/></xs:schema>";
  const Result result = RunTool("-o " + (out / "binding").string() + " " + schema.string());
  ASSERT_EQ(result.status, 0) << result.output;
  std::set<std::string> long_headers;
  for (const auto& entry : fs::directory_iterator(out / "binding")) {
    const std::string name = entry.path().filename().string();
    // Checked for each file of the binding, not just for those of the long names.
    EXPECT_LE(name.size(), 110u) << name;
    // The shortened names still begin with the type's first letters, which tells these headers
    // from the files named after the schema. Were two classes given the same file name, the set
    // would be too small.
    if (name.starts_with("tttt")) long_headers.insert(name);
  }
  // Two classes and a document class, each of its own file.
  EXPECT_EQ(long_headers.size(), 3u);
  fs::remove_all(out);
}

INSTANTIATE_TEST_SUITE_P(Lengths, LongNames, ::testing::Values(300, 1000));

TEST(Command, VersionAndHelp) {
  const Result version = RunTool("--version");
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so a version line with anything before or after it fails.
  EXPECT_EQ(version.output, std::string("ostrel-xsd (ostrel-xml) ") + OSTREL_XSD_VERSION + "\n");
  const Result help = RunTool("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.output.find("--namespace-map URI=NS"), std::string::npos) << help.output;
  // Typical command lines, and what the exit statuses mean.
  EXPECT_NE(help.output.find("\n  ostrel-xsd -o generated orders.xsd\n"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("--catalog catalog.xml ogckml22.xsd\n"), std::string::npos) << help.output;
  EXPECT_NE(help.output.find("2 for a wrong command line"), std::string::npos) << help.output;
}

}  // namespace
