// SPDX-License-Identifier: MIT
#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/gpx_stream.h"

namespace gpxtool {

// Reads each file with a plain WalkObserver, since the totals StreamGpx returns are enough, and
// prints them. A file that fails is reported and the loop goes on to the next, the exit status
// being kept through WorstOf.
GpxStats StatsOfFile(const ToolContext& context, const InputFile& input) {
  WalkObserver nobody;
  return StreamGpx(context, input, nobody);
}

int StatsCommand(ToolContext& context, const std::vector<std::string>& files) {
  int exitStatus = kExitOk;
  for (const std::string& file : files) {
    try {
      const InputFile input(context, file);
      // StatsOfFile returns before PrintStats starts, so a file that fails while being read prints
      // no partial figures.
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
