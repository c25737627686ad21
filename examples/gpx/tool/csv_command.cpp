// SPDX-License-Identifier: MIT
#include <fstream>

#include "tool/commands.h"
#include "tool/csv_rows.h"
#include "tool/error_text.h"
#include "tool/gpx_stream.h"
#include "tool/temporary_directory.h"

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

// The lines go to a file of their own first: a file whose end turns out
// not to be well-formed, or to hold a value the binding refuses, gives no
// line at all, as the stylesheet's export gives none.
void WriteCsv(const ToolContext& context, const InputFile& input, std::ostream& out) {
  const TemporaryDirectory directory("csv");
  const std::filesystem::path lines = directory.Path() / "lines.csv";
  {
    std::ofstream file(lines, std::ios::binary);
    CsvRows rows(file);
    StreamGpx(context, input, rows);
    if (!file.flush()) throw ToolFailure(kExitFailure, "cannot write the lines to " + lines.string());
  }
  std::ifstream file(lines, std::ios::binary);
  out << file.rdbuf();
}

int CsvCommand(ToolContext& context, const std::string& file,
               const std::optional<std::filesystem::path>& stylesheet) {
  const InputFile input(context, file);
  if (stylesheet) {
    context.out << GpxToCsv(context, input, *stylesheet);
  } else {
    WriteCsv(context, input, context.out);
  }
  return kExitOk;
}

}  // namespace gpxtool
