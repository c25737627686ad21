// gpx-tool's commands, callable from main and from tests.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "tool/progress_bar.h"
#include "tool/track_stats.h"

namespace gpxtool {

// Exit codes.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // a file is invalid, unreadable, or a command failed
inline constexpr int kExitUsage = 2;   // the command line is wrong

// What every command writes to and where the bundled files are.
struct ToolContext {
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path resources;
  bool errIsTerminal = false;
  // When set, files below it are named relative to it in the output.
  std::filesystem::path shownRelativeTo = {};
};

// How the output names `path`.
std::string ShownPath(const ToolContext& context, const std::string& path);

// --- stats ---------------------------------------------------------------
GpxStats StatsOfFile(const std::string& path);
int StatsCommand(ToolContext& context, const std::vector<std::string>& files);

// --- validate ------------------------------------------------------------
enum class EValidity { Valid, Invalid, Unreadable };
struct ValidationReport {
  EValidity validity;
  std::string reason;  // empty when valid
};
// Loads the file and validates it against the schema its root names.
ValidationReport ValidateFile(const std::string& path);
int ValidateCommand(ToolContext& context, const std::vector<std::string>& files);

// --- build ---------------------------------------------------------------
struct BuildOptions {
  std::uint64_t points = 1000;
  int segments = 4;  // fewer when there are fewer points
};
struct BuildSummary {
  std::uint64_t points = 0;
  int segments = 0;
  int waypoints = 0;
  std::uintmax_t bytes = 0;
};
// Builds a GPX document through the binding (metadata, waypoints, one track
// of `points` points with elevations and times) and saves it to `path`.
BuildSummary BuildGpxFile(const std::string& path, const BuildOptions& options, ProgressBar& progress);
int BuildCommand(ToolContext& context, const std::string& path, const BuildOptions& options);

// --- csv -----------------------------------------------------------------
// One line per track point (after a header line), by the XSLT stylesheet.
std::string GpxToCsv(const std::string& path, const std::filesystem::path& stylesheet);
std::filesystem::path DefaultStylesheet(const std::filesystem::path& resources);
int CsvCommand(ToolContext& context, const std::string& path, const std::filesystem::path& stylesheet);

// --- tour ----------------------------------------------------------------
// stats, validate, build of a 10,000-point track and csv on the GPX files
// of `dataDirectory`.
int TourCommand(ToolContext& context, const std::filesystem::path& dataDirectory);

// The whole command line (without the program name).
int RunTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, bool errIsTerminal);

}  // namespace gpxtool
