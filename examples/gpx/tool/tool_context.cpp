// SPDX-License-Identifier: MIT
#include "tool/tool_context.h"

namespace gpxtool {

// Returns the path unchanged unless a base is set and the path lies below it: with base data,
// data/a.gpx becomes a.gpx, other/a.gpx stays.
std::string ShownPath(const ToolContext& context, const std::string& path) {
  if (context.shownRelativeTo.empty()) {
    return path;
  }
  const std::filesystem::path relative =
      std::filesystem::path(path).lexically_relative(context.shownRelativeTo);
  const bool below = !relative.empty() && *relative.begin() != "..";
  return below ? relative.string() : path;
}

}  // namespace gpxtool
