// SPDX-License-Identifier: MIT
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/help.h"
#include "tool/resources.h"

namespace gpxtool {
namespace {

// Turns the command line into one call of a command and its outcome into an exit status. RunTool
// takes the command name out of Arguments, sets up the XML catalogs, then lets Dispatch choose the
// function that reads the command's options. Those functions share one Arguments object that
// shrinks as options are taken, so every option must be taken before Operands is called, which
// rejects whatever option is left. Errors travel as exceptions up to RunTool, which prints them.
constexpr std::uint64_t kMaxPoints = 10'000'000;
constexpr std::uint64_t kDefaultSegments = 4;

// Arguments with options taken out by name; "--" ends the options.
class Arguments {
 public:
  // Splits at the first "--" and drops it: "-o a.svg -- -odd.gpx" gives two arguments and the
  // operand "-odd.gpx". An option just before "--" therefore has no value.
  explicit Arguments(std::vector<std::string> args) {
    const auto end = std::find(args.begin(), args.end(), "--");
    m_args.assign(args.begin(), end);
    if (end != args.end()) {
      m_operands.assign(std::next(end), args.end());
    }
  }

  // The value after `name`, removed with it; none when absent.
  std::optional<std::string> TakeOption(std::string_view name) {
    // Finds the first occurrence; a repeated option stays behind and Operands reports it as
    // unknown.
    const auto it = std::find(m_args.begin(), m_args.end(), name);
    if (it == m_args.end()) {
      return std::nullopt;
    }
    if (std::next(it) == m_args.end()) {
      throw UsageError(std::string(name) + " needs a value");
    }
    // Copied before the erase, which invalidates the iterator. The value is not examined:
    // "--points --indent" takes "--indent" as the value.
    std::string value = *std::next(it);
    m_args.erase(it, std::next(it, 2));
    return value;
  }

  // Whether one of `names` is there; taken out.
  bool TakeFlag(std::initializer_list<std::string_view> names) {
    const auto it = std::find_if(m_args.begin(), m_args.end(), [&](const std::string& arg) {
      return std::find(names.begin(), names.end(), arg) != names.end();
    });
    if (it == m_args.end()) {
      return false;
    }
    m_args.erase(it);
    return true;
  }

  // The first argument, taken out: the command (options are not commands).
  std::optional<std::string> TakeCommand() {
    if (m_args.empty() || IsOption(m_args.front())) {
      return std::nullopt;
    }
    std::string command = m_args.front();
    m_args.erase(m_args.begin());
    return command;
  }

  // What is left; options still among it are unknown. Standard input can be
  // read only once.
  std::vector<std::string> Operands() const {
    // Only the arguments before "--" are checked, so a file whose name starts with a dash can be
    // given after it.
    for (const std::string& arg : m_args) {
      if (IsOption(arg)) {
        throw UsageError("unknown option " + arg);
      }
    }
    std::vector<std::string> operands = m_args;
    operands.insert(operands.end(), m_operands.begin(), m_operands.end());
    if (std::count_if(operands.begin(), operands.end(), IsStandardStream) > 1) {
      throw UsageError("standard input (-) can be named only once");
    }
    return operands;
  }

 private:
  // A lone "-" is an operand, as it names standard input.
  static bool IsOption(const std::string& arg) { return arg.size() > 1 && arg.starts_with("-"); }

  std::vector<std::string> m_args;
  std::vector<std::string> m_operands;  // after "--"
};

std::uint64_t ParseCount(std::string_view option, const std::string& text, std::uint64_t max) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that is no digit, so the end is compared to refuse
  // "12x". Empty text, a minus sign and a number too large for 64 bits come back as errors; zero
  // and values over the maximum are refused here.
  if (error != std::errc() || end != text.data() + text.size() || value == 0 || value > max) {
    throw UsageError(std::string(option) + " needs a whole number from 1 to " + std::to_string(max) +
                     ", not '" + text + "'");
  }
  return value;
}

std::vector<std::string> NeedFiles(const Arguments& arguments, std::string_view command) {
  std::vector<std::string> files = arguments.Operands();
  if (files.empty()) {
    throw UsageError(std::string(command) + " needs at least one FILE");
  }
  return files;
}

std::string OnlyFile(const Arguments& arguments, std::string_view command) {
  const std::vector<std::string> files = arguments.Operands();
  if (files.size() != 1) {
    throw UsageError(std::string(command) + " needs exactly one FILE");
  }
  return files.front();
}

std::filesystem::path NeedResources(const ToolContext& context, std::string_view what) {
  if (context.resources.empty()) {
    throw ToolFailure(kExitUnreadable,
                      "cannot find the files bundled with gpx-tool (share/ostrel-xml/gpx beside its bin/); " +
                          std::string(what));
  }
  return context.resources;
}

int RunBuild(ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> points = arguments.TakeOption("--points");
  const std::optional<std::string> segments = arguments.TakeOption("--segments");
  const bool indent = arguments.TakeFlag({"--indent"});
  const std::string file = OnlyFile(arguments, "build");
  if (!points) {
    throw UsageError("build needs --points N");
  }
  BuildOptions options;
  options.indent = indent;
  options.points = ParseCount("--points", *points, kMaxPoints);
  // The default is capped by the points: --points 3 alone gives 3 segments. The check below can
  // thus fail only for a --segments the user gave.
  options.segments =
      segments ? ParseCount("--segments", *segments, kMaxPoints) : std::min(kDefaultSegments, options.points);
  if (options.segments > options.points) {
    throw UsageError("--segments " + std::to_string(options.segments) + " is more than --points " +
                     std::to_string(options.points) + ": every segment needs a point");
  }
  return BuildCommand(context, file, options);
}

int RunCsv(ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> stylesheet = arguments.TakeOption("--stylesheet");
  const std::string file = OnlyFile(arguments, "csv");
  return CsvCommand(context, file,
                    stylesheet ? std::optional<std::filesystem::path>(*stylesheet) : std::nullopt);
}

int RunPlot(ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> shortOut = arguments.TakeOption("-o");
  const std::optional<std::string> longOut = arguments.TakeOption("--output");
  const std::string file = OnlyFile(arguments, "plot");
  // Both spellings were taken out above, so giving both is caught here instead of one silently
  // winning. Past the next check exactly one is set.
  if (shortOut && longOut) {
    throw UsageError("plot takes one -o OUT");
  }
  if (!shortOut && !longOut) {
    throw UsageError("plot needs -o OUT.svg");
  }
  return PlotCommand(context, file, shortOut ? *shortOut : *longOut);
}

int RunTour(ToolContext& context, Arguments& arguments) {
  const std::optional<std::string> data = arguments.TakeOption("--data");
  const std::optional<std::string> work = arguments.TakeOption("--work");
  if (!arguments.Operands().empty()) {
    throw UsageError("tour takes no files; use --data DIR");
  }
  // Called for its check alone: it throws when the resource directory is empty, even if --data is
  // given, because the stylesheet comes from there too.
  NeedResources(context, "the tour needs its stylesheet");
  TourOptions options;
  options.data = data ? std::filesystem::path(*data) : context.resources / "data";
  options.work = work ? std::filesystem::path(*work) : std::filesystem::path();
  // The note speaks of files in the bundled data, so it is left out for a directory of the user's
  // own.
  if (!data) {
    options.note = "invalid.gpx and broken.gpx are wrong on purpose";
  }
  return TourCommand(context, options);
}

int RunHelp(ToolContext& context, Arguments& arguments) {
  const std::vector<std::string> topics = arguments.Operands();
  if (topics.empty()) {
    context.out << OverviewHelp();
    return kExitOk;
  }
  // Several topics give an empty text, just as an unknown one does, so both end in the same usage
  // error.
  const std::string text = topics.size() == 1 ? CommandHelp(topics.front()) : std::string();
  if (text.empty()) {
    throw UsageError("help takes one COMMAND, one of tour, stats, validate, build, csv, plot");
  }
  context.out << text;
  return kExitOk;
}

int Dispatch(ToolContext& context, const std::string& command, Arguments& arguments) {
  if (command == "help") {
    return RunHelp(context, arguments);
  }
  // CommandHelp also serves as the list of known commands: a name without a help text is unknown.
  const std::string help = CommandHelp(command);
  if (help.empty()) {
    throw UsageError("unknown command '" + command + "'");
  }
  // Looked for before the command reads its arguments, so "stats --help" works without a FILE.
  if (arguments.TakeFlag({"--help", "-h"})) {
    context.out << help;
    return kExitOk;
  }
  if (command == "tour") {
    return RunTour(context, arguments);
  }
  if (command == "stats") {
    return StatsCommand(context, NeedFiles(arguments, command));
  }
  if (command == "validate") {
    return ValidateCommand(context, NeedFiles(arguments, command));
  }
  if (command == "build") {
    return RunBuild(context, arguments);
  }
  if (command == "plot") {
    return RunPlot(context, arguments);
  }
  // Reached by any command that has a help text and no branch above, so a new command needs its
  // branch before this line.
  return RunCsv(context, arguments);
}

// The bundled catalog is always consulted, after those the user names; a
// catalog XML_CATALOG_FILES names that is not there is worth one warning.
void SetUpCatalog(const ToolContext& context, Arguments& arguments) {
  // Taken out here for all commands; left in, it would be an unknown option to Operands.
  const std::optional<std::string> catalog = arguments.TakeOption("--catalog");
  std::error_code error;
  // With an error code, a path that cannot be examined gives false instead of an exception and is
  // reported like a missing one.
  if (catalog && !std::filesystem::is_regular_file(*catalog, error)) {
    throw UsageError("the catalog " + *catalog + " does not exist");
  }
  const CatalogSetup setup = ConfigureCatalog(
      catalog ? std::optional<std::filesystem::path>(*catalog) : std::nullopt, context.resources);
  for (const std::string& missing : setup.missing) {
    context.err << "gpx-tool: warning: the XML catalog '" << missing
                << "' named in XML_CATALOG_FILES does not exist\n";
  }
}

}  // namespace

int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            bool errIsTerminal) {
  ToolContext context{in, out, err, DefaultResourceDirectory(), errIsTerminal};
  // Declared outside the try for the handlers to read. It gets the command's name after
  // SetUpCatalog, so a failure there is reported without that name.
  std::string command = "gpx-tool";
  try {
    Arguments arguments(args);
    const std::optional<std::string> named = arguments.TakeCommand();
    // Accepted only when no command comes first; after a command, --version is left for Operands
    // to refuse.
    if (!named && arguments.TakeFlag({"--version"})) {
      out << VersionText();
      return kExitOk;
    }
    if (!named && arguments.TakeFlag({"--help", "-h"})) {
      out << OverviewHelp();
      return kExitOk;
    }
    SetUpCatalog(context, arguments);
    // The second try finds a command that stood behind --catalog: in "--catalog c.xml stats a.gpx"
    // the first argument is an option, but once that is taken out "stats" leads. If an option or
    // nothing leads, the tour runs.
    command = named ? *named : arguments.TakeCommand().value_or("tour");
    return Dispatch(context, command, arguments);
  } catch (const UsageError& error) {
    // UsageError is a ToolFailure, so its handler has to come first for the hint to be printed.
    // The hint names the command's own help if there is one, else the general help.
    err << "gpx-tool: " << error.what() << " (see gpx-tool "
        << (CommandHelp(command).empty() ? std::string("--help") : command + " --help") << ")\n";
    return kExitUsage;
  } catch (...) {
    // CurrentFailure takes no argument and so depends on being called while the exception is being
    // handled.
    const ToolFailure failure = CurrentFailure();
    err << "gpx-tool: " << (CommandHelp(command).empty() ? "" : command + ": ") << failure.what() << "\n";
    return failure.ExitStatus();
  }
}

}  // namespace gpxtool
