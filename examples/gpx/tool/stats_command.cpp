#include "tool/commands.h"
#include "tool/error_text.h"

namespace gpxtool {

GpxStats StatsOfFile(const std::string& path) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = doc.LoadGpx(path);
  return ComputeStats(root);
}

int StatsCommand(ToolContext& context, const std::vector<std::string>& files) {
  int exitCode = kExitOk;
  for (const std::string& path : files) {
    try {
      PrintStats(context.out, ShownPath(context, path), StatsOfFile(path));
    } catch (...) {
      context.err << "gpx-tool: stats: " << DescribeCurrentException() << "\n";
      exitCode = kExitFailed;
    }
  }
  return exitCode;
}

}  // namespace gpxtool
