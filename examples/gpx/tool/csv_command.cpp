// SPDX-License-Identifier: MIT
#include "tool/commands.h"
#include "tool/error_text.h"

namespace gpxtool {

// Converts a GPX file to CSV with an XSLT stylesheet, after a first pass over its values. GpxToCsv
// loads the document, runs the statistics as a check, then transforms the same root; each stage
// turns its exceptions into its own kind of failure.
std::filesystem::path DefaultStylesheet(const std::filesystem::path& resources) {
  return resources / "xslt" / "gpx-to-csv.xsl";
}

std::string GpxToCsv(const ToolContext& context, const InputFile& input,
                     const std::filesystem::path& stylesheet) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = LoadGpxInput(context, doc, input);
  try {
    // Lives only in this block, so its line is erased before the next activity starts drawing.
    const Activity activity = ShowActivity(context, "checking the values of " + input.Shown());
    // The result is dropped; the call is made for the exceptions it throws on values the binding
    // refuses.
    ComputeStats(root);
  } catch (...) {
    throw ReadFailure(input.Shown());
  }
  const Activity activity = ShowActivity(context, "converting " + input.Shown());
  try {
    return root.Transform(stylesheet.string());
  } catch (...) {
    throw StylesheetFailure(stylesheet.string());
  }
}

int CsvCommand(ToolContext& context, const std::string& file, const std::filesystem::path& stylesheet) {
  const InputFile input(context, file);
  // The whole text is built before anything is printed, so a failed conversion leaves no partial
  // CSV.
  context.out << GpxToCsv(context, input, stylesheet);
  return kExitOk;
}

}  // namespace gpxtool
