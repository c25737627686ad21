// SPDX-License-Identifier: MIT
#include "tool/commands.h"
#include "tool/error_text.h"

namespace gpxtool {

// Loads each file, computes its statistics and prints them, one file after the other. Loading and
// reading have separate catch blocks, so that an unreadable file and a refused value get their own
// wording and exit status.
GpxStats StatsOfFile(const ToolContext& context, const InputFile& input) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = LoadGpxInput(context, doc, input);
  const Activity activity = ShowActivity(context, "reading " + input.Shown());
  try {
    return ComputeStats(root);
  } catch (...) {
    throw ReadFailure(input.Shown());
  }
}

int StatsCommand(ToolContext& context, const std::vector<std::string>& files) {
  int exitStatus = kExitOk;
  for (const std::string& file : files) {
    // The try is inside the loop so that one bad file does not stop the rest. InputFile is made
    // within it, so a failed copy of standard input is also reported for that file alone.
    try {
      const InputFile input(context, file);
      PrintStats(context.out, input.Shown(), StatsOfFile(context, input));
    } catch (...) {
      const ToolFailure failure = CurrentFailure();
      context.err << "gpx-tool: stats: " << failure.what() << "\n";
      exitStatus = WorstOf(exitStatus, failure.ExitStatus());
    }
  }
  return exitStatus;
}

}  // namespace gpxtool
