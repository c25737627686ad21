// SPDX-License-Identifier: MIT
#include "tool/commands.h"
#include "tool/output_target.h"
#include "tool/plot_data.h"
#include "tool/plot_picture.h"
#include "tool/wording.h"

namespace gpxtool {

// The file is read a point at a time: what the drawing keeps is the points'
// coordinates and the figures.
PlotSummary PlotGpxFile(const ToolContext& context, const InputFile& input, const std::string& path,
                        const std::string& shown) {
  const PlotData data = CollectPlotData(context, input);
  const PictureSize size = SavePicture(context, data, input.Shown(), path, shown);
  return {data.stats, size.width, size.height};
}

int PlotCommand(ToolContext& context, const std::string& file, const std::string& out) {
  const InputFile input(context, file);
  const OutputTarget target(out, "picture.svg");
  // With the picture on standard output, the report goes to standard error.
  std::ostream& report = target.IsStandardOutput() ? context.err : context.out;
  const PlotSummary summary = PlotGpxFile(context, input, target.Path(), target.Shown());
  report << "wrote " << target.Shown() << ": a picture of " << summary.width << " x " << summary.height
         << " of " << input.Shown() << " (" << Counted(summary.stats.trackPoints, "track point") << ", "
         << Counted(summary.stats.routePoints, "route point") << ", "
         << Counted(summary.stats.waypoints, "waypoint") << ")\n";
  target.Deliver(context);
  return kExitOk;
}

}  // namespace gpxtool
