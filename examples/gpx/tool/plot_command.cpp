// SPDX-License-Identifier: MIT
#include "tool/commands.h"
#include "tool/error_text.h"
#include "tool/output_target.h"
#include "tool/plot_data.h"
#include "tool/plot_picture.h"
#include "tool/wording.h"

namespace gpxtool {

namespace {

// The document is let go before the drawing starts.
PlotData ReadPlotData(const ToolContext& context, const InputFile& input) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = LoadGpxInput(context, doc, input);
  const Activity activity = ShowActivity(context, "reading " + input.Shown());
  try {
    return CollectPlotData(root);
  } catch (...) {
    throw ReadFailure(input.Shown());
  }
}

}  // namespace

PlotSummary PlotGpxFile(const ToolContext& context, const InputFile& input, const std::string& path,
                        const std::string& shown) {
  const PlotData data = ReadPlotData(context, input);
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
