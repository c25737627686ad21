// SPDX-License-Identifier: MIT
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>

#include "tool/commands.h"
#include "tool/error_text.h"

namespace gpxtool {
namespace {

// Runs a demonstration of the tool over a directory of GPX files, with a heading before each step.
// The work narrows as it goes: the sorted list of files becomes the list of those that validate,
// stats reads from that list, and the CSV export and the picture use its first file with track
// points. The build step writes a synthetic file and needs none of the inputs. An unusable
// directory ends the tour with a ToolFailure; otherwise the exit status is the worst of the stats,
// build and plot steps.
constexpr std::uint64_t kTourPoints = 10000;
constexpr int kCsvLinesShown = 6;

// The error_code overloads do not throw, so a lookup that fails ends as a ToolFailure with
// kExitUnreadable, like a path that is missing.
void CheckDataDirectory(const std::filesystem::path& directory) {
  std::error_code error;
  if (!std::filesystem::exists(directory, error)) {
    throw ToolFailure(kExitUnreadable, "the data directory '" + directory.string() + "' does not exist");
  }
  if (!std::filesystem::is_directory(directory, error)) {
    throw ToolFailure(kExitUnreadable, "'" + directory.string() + "' is not a directory");
  }
}

// Every *.gpx file below `directory`, in the order of their paths.
std::vector<std::string> GpxFilesIn(const std::filesystem::path& directory) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
    // The match is case-sensitive: a.gpx is taken, a.GPX is passed over.
    if (entry.is_regular_file() && entry.path().extension() == ".gpx") {
      files.push_back(entry.path().string());
    }
  }
  // Directory iteration has no specified order; sorting makes the reports, and the file picked for
  // CSV and plot, the same on each run.
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    throw ToolFailure(kExitUnreadable, "there are no .gpx files in '" + directory.string() + "'");
  }
  return files;
}

bool DirectlyIn(const std::filesystem::path& directory, const std::string& file) {
  // Counts the path elements left below the directory: for data, data/a.gpx leaves a.gpx (one,
  // true) and data/sub/b.gpx leaves sub/b.gpx (two, false). The paths are compared as text,
  // without touching the disk.
  const std::filesystem::path relative = std::filesystem::path(file).lexically_relative(directory);
  return std::distance(relative.begin(), relative.end()) == 1;
}

std::filesystem::path WorkDirectory(const std::filesystem::path& named) {
  std::error_code error;
  // A directory that already exists is no error here, so a named one can be used again.
  std::filesystem::create_directories(named, error);
  if (error || !std::filesystem::is_directory(named, error)) {
    throw ToolFailure(kExitUnreadable, "cannot use '" + named.string() + "' for the tour's files: " +
                                           (error ? error.message() : "it is not a directory"));
  }
  return named;
}

void Heading(ToolContext& context, std::string_view command) {
  context.out << "\n== gpx-tool " << command << "\n";
}

void ShowFirstLines(ToolContext& context, const std::string& text, int count) {
  std::istringstream lines(text);
  std::string line;
  int shown = 0;
  int total = 0;
  // Reads on after the limit because the closing note gives the total: with a count of 6, ten
  // lines print six and "... (10 lines)", while six lines print no note.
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

// The files that validate, in order.
std::vector<std::string> ValidateAll(ToolContext& context, const std::vector<std::string>& files) {
  std::vector<std::string> valid;
  for (const std::string& file : files) {
    const InputFile input(context, file);
    const ValidationReport report = ValidateFile(context, input);
    // The returned exit status is dropped: an invalid file is reported and left out of the later
    // steps, but does not change the tour's own status.
    ReportValidation(context, input.Shown(), report);
    if (report.validity == EValidity::Valid) {
      valid.push_back(file);
    }
  }
  return valid;
}

// The first of the valid files that has track points: the one the CSV
// export and the picture show.
std::optional<std::string> FirstWithTrackPoints(ToolContext& context, const std::vector<std::string>& valid) {
  for (const std::string& file : valid) {
    if (StatsOfFile(context, InputFile(context, file)).trackPoints > 0) {
      return file;
    }
  }
  return std::nullopt;
}

void ShowCsv(ToolContext& context, const std::string& file) {
  const InputFile input(context, file);
  Heading(context, "csv " + input.Shown());
  std::ostringstream lines;
  // Collected in memory first, since the total number of lines is known only once the whole export
  // is written.
  WriteCsv(context, input, lines);
  ShowFirstLines(context, lines.str(), kCsvLinesShown);
}

int ShowPlot(ToolContext& context, const std::string& file, const std::filesystem::path& work, bool kept) {
  const InputFile input(context, file);
  // The suffix is appended rather than replaced, so a stem with a dot stays whole: a.b.gpx gives
  // a.b.svg.
  const std::string picture = (work / std::filesystem::path(file).stem()).string() + ".svg";
  Heading(context, "plot " + input.Shown() + " -o " + picture);
  const int exitStatus = PlotCommand(context, file, picture);
  if (!kept) {
    context.out
        << "(the tour's temporary directory is removed at its end: keep the picture with --work DIR)\n";
  }
  return exitStatus;
}

}  // namespace

int TourCommand(ToolContext& tourContext, const TourOptions& options) {
  // The data is checked before any work directory is made, so a wrong path leaves nothing behind.
  CheckDataDirectory(options.data);
  const std::vector<std::string> files = GpxFilesIn(options.data);
  // The built file and the picture go to a fresh temporary directory,
  // removed at the end (also when the tour fails), or to the directory the
  // user names, where they stay.
  std::unique_ptr<TemporaryDirectory> scratch;
  if (options.work.empty()) {
    scratch = std::make_unique<TemporaryDirectory>("tour");
  }
  const std::filesystem::path work = scratch ? scratch->Path() : WorkDirectory(options.work);

  tourContext.out << "A tour of the GPX binding on the files in " << options.data.string() << "\n";
  // A copy, so that the relative display of paths set here does not reach the caller's context;
  // output still goes to the same streams.
  ToolContext context = tourContext;
  context.shownRelativeTo = options.data;

  Heading(context, "validate");
  if (!options.note.empty()) {
    context.out << "(" << options.note << ")\n";
  }
  const std::vector<std::string> valid = ValidateAll(context, files);

  Heading(context, "stats");
  std::vector<std::string> shownStats;
  std::copy_if(valid.begin(), valid.end(), std::back_inserter(shownStats),
               [&](const std::string& file) { return DirectlyIn(options.data, file); });
  // Stats shows the valid files at the top level, and falls back to all valid ones when those lie
  // only in subdirectories.
  const int statsExit = StatsCommand(context, shownStats.empty() ? valid : shownStats);

  // The file name spells out the value of kTourPoints, so the two must change together.
  const std::string built = (work / "synthetic-10000.gpx").string();
  Heading(context, "build " + built + " --points " + std::to_string(kTourPoints));
  BuildOptions build;
  build.points = kTourPoints;
  const int buildExit = BuildCommand(context, built, build);

  const std::optional<std::string> shown = FirstWithTrackPoints(context, valid);
  // Without a valid file that has track points there is nothing to export or draw, and the plot
  // has no status to add.
  if (!shown) {
    return WorstOf(statsExit, buildExit);
  }
  ShowCsv(context, *shown);
  const int plotExit = ShowPlot(context, *shown, work, !scratch);
  return WorstOf(WorstOf(statsExit, buildExit), plotExit);
}

}  // namespace gpxtool
