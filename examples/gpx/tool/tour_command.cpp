#include <sstream>
#include <string_view>

#include "tool/commands.h"

namespace gpxtool {
namespace {

constexpr std::uint64_t kTourPoints = 10000;
constexpr int kCsvLinesShown = 6;

// The sample files, in the order the tour shows them.
constexpr std::string_view kParsingSamples[] = {"sample.gpx", "minimal.gpx"};
constexpr std::string_view kValidationSamples[] = {"sample.gpx", "minimal.gpx", "invalid.gpx", "broken.gpx"};

template <std::size_t N>
std::vector<std::string> PathsIn(const std::filesystem::path& directory, const std::string_view (&names)[N]) {
  std::vector<std::string> paths;
  for (const std::string_view name : names) {
    paths.push_back((directory / name).string());
  }
  return paths;
}

void Heading(ToolContext& context, std::string_view command) {
  context.out << "\n== gpx-tool " << command << "\n";
}

void ShowFirstLines(ToolContext& context, const std::string& text, int count) {
  std::istringstream lines(text);
  std::string line;
  int shown = 0;
  int total = 0;
  while (std::getline(lines, line)) {
    if (shown < count) {
      context.out << line << "\n";
      ++shown;
    }
    ++total;
  }
  if (total > shown) {
    context.out << "... (" << total << " lines)\n";
  }
}

}  // namespace

int TourCommand(ToolContext& tourContext, const std::filesystem::path& dataDirectory) {
  tourContext.out << "A tour of the GPX binding on the files in " << dataDirectory.string() << "\n";
  ToolContext context = tourContext;
  context.shownRelativeTo = dataDirectory;

  Heading(context, "stats");
  const int statsExit = StatsCommand(context, PathsIn(dataDirectory, kParsingSamples));

  Heading(context, "validate (the last two files are invalid and broken on purpose)");
  ValidateCommand(context, PathsIn(dataDirectory, kValidationSamples));

  const std::filesystem::path workDirectory = std::filesystem::temp_directory_path() / "gpx-tool-tour";
  std::filesystem::create_directories(workDirectory);
  const std::string built = (workDirectory / "synthetic-10000.gpx").string();
  Heading(context, "build " + built + " --points " + std::to_string(kTourPoints));
  BuildOptions options;
  options.points = kTourPoints;
  const int buildExit = BuildCommand(context, built, options);

  const std::string csvSource = (dataDirectory / "sample.gpx").string();
  Heading(context, "csv " + ShownPath(context, csvSource));
  ShowFirstLines(context, GpxToCsv(csvSource, DefaultStylesheet(context.resources)), kCsvLinesShown);

  return statsExit == kExitOk && buildExit == kExitOk ? kExitOk : kExitFailed;
}

}  // namespace gpxtool
