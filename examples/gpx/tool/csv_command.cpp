#include "tool/commands.h"

namespace gpxtool {

std::filesystem::path DefaultStylesheet(const std::filesystem::path& resources) {
  return resources / "xslt" / "gpx-to-csv.xsl";
}

std::string GpxToCsv(const std::string& path, const std::filesystem::path& stylesheet) {
  gpx::CGpxDoc doc;
  gpx::gpxType root = doc.LoadGpx(path);
  return root.Transform(stylesheet.string());
}

int CsvCommand(ToolContext& context, const std::string& path, const std::filesystem::path& stylesheet) {
  context.out << GpxToCsv(path, stylesheet);
  return kExitOk;
}

}  // namespace gpxtool
