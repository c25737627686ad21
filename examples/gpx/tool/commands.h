// SPDX-License-Identifier: MIT
// gpx-tool's commands, callable from main and from tests. Each writes its
// results to the context's standard output, reports what goes wrong on its
// standard error and gives its exit status (exit_status.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tool/exit_status.h"
#include "tool/gpx_input.h"
#include "tool/progress_bar.h"
#include "tool/tool_context.h"
#include "tool/tool_failure.h"
#include "tool/track_stats.h"

namespace gpxtool {

// --- stats ---------------------------------------------------------------
// Throws ToolFailure.
GpxStats StatsOfFile(const ToolContext& context, const InputFile& input);
int StatsCommand(ToolContext& context, const std::vector<std::string>& files);

// --- validate ------------------------------------------------------------
enum class EValidity {
  Valid,
  Invalid,     // the document does not match its schema
  Unreadable,  // the document could not be read: missing, a directory, not well-formed
  Unchecked,   // validation could not be done: a schema could not be loaded
};
struct ValidationReport {
  EValidity validity;
  std::string reason;  // empty when valid
  // Extension schemas that could not be loaded and were left out: their
  // content sits where GPX 1.1 processes extensions laxly.
  std::vector<std::string> uncheckedSchemas;
};
// Loads the file and validates it against the schemas its root names. An
// extension schema that cannot be loaded is left out when its content is in
// GPX's lax extension points (real device files name Garmin's by URL).
ValidationReport ValidateFile(const ToolContext& context, const InputFile& input);
// kExitOk, kExitInvalid, kExitUnreadable or kExitUnchecked.
int ExitStatusOf(EValidity validity);
// The line for `report` (standard output for a verdict, standard error when
// there is none), and the exit status it stands for.
int ReportValidation(const ToolContext& context, const std::string& shown, const ValidationReport& report);
int ValidateCommand(ToolContext& context, const std::vector<std::string>& files);

// --- build ---------------------------------------------------------------
struct BuildOptions {
  std::uint64_t points = 1000;
  std::uint64_t segments = 4;  // at most `points`
  bool indent = false;         // a line per element, for people to read
};
struct BuildSummary {
  std::uint64_t points = 0;
  std::uint64_t segments = 0;
  int waypoints = 0;
  std::uintmax_t bytes = 0;
};
// Builds a GPX document through the binding (metadata, waypoints, one track
// of `points` points with elevations and times) and saves it to `path`,
// showing progress on a terminal. Throws ToolFailure.
BuildSummary BuildGpxFile(const ToolContext& context, const std::string& path, const BuildOptions& options);
// `path` "-" writes the document to standard output and the report to
// standard error.
int BuildCommand(ToolContext& context, const std::string& path, const BuildOptions& options);

// --- csv -----------------------------------------------------------------
// One line per track point (after a header line), as the bundled stylesheet
// writes them (CsvRows), from the file read a point at a time: any size, in
// bounded memory. Every waypoint, route and track point is read through the
// binding as stats reads them, and a value the binding refuses stops the
// export before any line is written. Throws ToolFailure.
void WriteCsv(const ToolContext& context, const InputFile& input, std::ostream& out);
// The same by an XSLT stylesheet, on the loaded document.
std::string GpxToCsv(const ToolContext& context, const InputFile& input,
                     const std::filesystem::path& stylesheet);
std::filesystem::path DefaultStylesheet(const std::filesystem::path& resources);
// Without a stylesheet, WriteCsv.
int CsvCommand(ToolContext& context, const std::string& file,
               const std::optional<std::filesystem::path>& stylesheet);

// --- plot ----------------------------------------------------------------
struct PlotSummary {
  GpxStats stats;
  double width = 0;
  double height = 0;
};
// Draws the SVG picture of the document (map, elevation profile, caption)
// and saves it to `path`, named `shown` in messages. Its figures are those
// of StatsOfFile. Throws ToolFailure.
PlotSummary PlotGpxFile(const ToolContext& context, const InputFile& input, const std::string& path,
                        const std::string& shown);
// `out` "-" writes the picture to standard output and the report to
// standard error.
int PlotCommand(ToolContext& context, const std::string& file, const std::string& out);

// --- tour ----------------------------------------------------------------
struct TourOptions {
  std::filesystem::path data;  // the GPX files shown (*.gpx, also in subdirectories)
  // Where the built file and the picture go (kept); empty: a temporary
  // directory, removed at the end.
  std::filesystem::path work;
  std::string note;  // shown with the validation results
};
// validate, stats, build of a 10,000-point track, csv and plot on the GPX
// files in `options.data`.
int TourCommand(ToolContext& context, const TourOptions& options);

// The whole command line (without the program name).
int RunTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
            bool errIsTerminal);

}  // namespace gpxtool
