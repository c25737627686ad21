#include <charconv>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/resources.h"

namespace gpxtool {
namespace {

constexpr std::uint64_t kMaxPoints = 10'000'000;

constexpr const char* kUsage =
    "usage: gpx-tool [--catalog FILE] [COMMAND ARGS...]\n"
    "  (no command)                  a short tour on the bundled sample files\n"
    "  tour [--data DIR]             the tour on the GPX files in DIR\n"
    "  stats FILE...                 counts, track and route lengths, elevation gain, time span\n"
    "  validate FILE...              validate against gpx.xsd (found through the XML catalog)\n"
    "  build OUT.gpx --points N [--segments K]\n"
    "                                build, save and validate a synthetic track of N points\n"
    "  csv FILE [--stylesheet XSL]   one CSV line per track point\n"
    "  help                          this text\n"
    "--catalog FILE maps the schema URL to a local file; by default XML_CATALOG_FILES,\n"
    "else the catalog bundled with the tool, is used.\n";

// A wrong command line: reported with a hint, exit code kExitUsage.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Arguments after the command, with options taken out by name.
class Arguments {
 public:
  explicit Arguments(std::vector<std::string> args) : m_args(std::move(args)) {}

  // The value after `name`, removed with it; none when absent.
  std::optional<std::string> TakeOption(std::string_view name) {
    for (auto it = m_args.begin(); it != m_args.end(); ++it) {
      if (*it != name) {
        continue;
      }
      if (std::next(it) == m_args.end()) {
        throw UsageError(std::string(name) + " needs a value");
      }
      std::string value = *std::next(it);
      m_args.erase(it, std::next(it, 2));
      return value;
    }
    return std::nullopt;
  }

  const std::vector<std::string>& All() const { return m_args; }

  // What is left; options still among it are unknown.
  const std::vector<std::string>& Rest() const {
    for (const std::string& arg : m_args) {
      if (arg.size() > 1 && arg.starts_with("--")) {
        throw UsageError("unknown option " + arg);
      }
    }
    return m_args;
  }

 private:
  std::vector<std::string> m_args;
};

std::uint64_t ParseCount(std::string_view option, const std::string& text, std::uint64_t max) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > max) {
    throw UsageError(std::string(option) + " needs a whole number from 1 to " + std::to_string(max) +
                     ", not '" + text + "'");
  }
  return value;
}

const std::vector<std::string>& NeedFiles(const std::vector<std::string>& files, std::string_view command) {
  if (files.empty()) {
    throw UsageError(std::string(command) + " needs at least one FILE");
  }
  return files;
}

const std::string& OnlyFile(const std::vector<std::string>& files, std::string_view command) {
  if (files.size() != 1) {
    throw UsageError(std::string(command) + " needs exactly one FILE");
  }
  return files.front();
}

std::filesystem::path NeedResources(const ToolContext& context, std::string_view what) {
  if (context.resources.empty()) {
    throw std::runtime_error(
        "cannot find the files bundled with gpx-tool (share/ostrel-xml/gpx beside its bin/); " +
        std::string(what));
  }
  return context.resources;
}

int RunBuild(ToolContext& context, Arguments& arguments) {
  BuildOptions options;
  const std::optional<std::string> points = arguments.TakeOption("--points");
  if (!points) {
    throw UsageError("build needs --points N");
  }
  options.points = ParseCount("--points", *points, kMaxPoints);
  if (const auto segments = arguments.TakeOption("--segments")) {
    options.segments = static_cast<int>(ParseCount("--segments", *segments, 1000));
  }
  return BuildCommand(context, OnlyFile(arguments.Rest(), "build"), options);
}

int RunCsv(ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> stylesheet = arguments.TakeOption("--stylesheet");
  const std::string& file = OnlyFile(arguments.Rest(), "csv");
  return CsvCommand(context, file,
                    stylesheet ? std::filesystem::path(*stylesheet)
                               : DefaultStylesheet(NeedResources(context, "pass --stylesheet XSL")));
}

int RunTour(ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> data = arguments.TakeOption("--data");
  if (!arguments.Rest().empty()) {
    throw UsageError("tour takes no files; use --data DIR");
  }
  NeedResources(context, "the tour needs its stylesheet");
  return TourCommand(context, data ? std::filesystem::path(*data) : context.resources / "data");
}

int Dispatch(ToolContext& context, const std::string& command, Arguments& arguments) {
  if (command == "tour") {
    return RunTour(context, arguments);
  }
  if (command == "stats") {
    return StatsCommand(context, NeedFiles(arguments.Rest(), command));
  }
  if (command == "validate") {
    return ValidateCommand(context, NeedFiles(arguments.Rest(), command));
  }
  if (command == "build") {
    return RunBuild(context, arguments);
  }
  if (command == "csv") {
    return RunCsv(context, arguments);
  }
  if (command == "help" || command == "--help" || command == "-h") {
    context.out << kUsage;
    return kExitOk;
  }
  throw UsageError("unknown command '" + command + "'");
}

void SetUpCatalog(const ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> catalog = arguments.TakeOption("--catalog");
  std::error_code error;
  if (catalog && !std::filesystem::is_regular_file(*catalog, error)) {
    throw UsageError("the catalog " + *catalog + " does not exist");
  }
  ConfigureCatalog(catalog ? std::optional<std::filesystem::path>(*catalog) : std::nullopt,
                   context.resources);
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal) {
  ToolContext context{out, err, DefaultResourceDirectory(), errIsTerminal};
  try {
    Arguments arguments(args);
    SetUpCatalog(context, arguments);
    std::vector<std::string> rest = arguments.All();
    const std::string command = rest.empty() ? "tour" : rest.front();
    if (!rest.empty()) {
      rest.erase(rest.begin());
    }
    Arguments commandArguments(std::move(rest));
    return Dispatch(context, command, commandArguments);
  } catch (const UsageError& error) {
    err << "gpx-tool: " << error.what() << " (see gpx-tool help)\n";
    return kExitUsage;
  } catch (...) {
    err << "gpx-tool: " << DescribeCurrentException() << "\n";
    return kExitFailed;
  }
}

}  // namespace gpxtool
