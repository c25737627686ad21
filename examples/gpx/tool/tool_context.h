// SPDX-License-Identifier: MIT
// ToolContext: where a command reads and writes, and where the files bundled
// with gpx-tool are.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>

#include "tool/activity.h"

namespace gpxtool {

struct ToolContext {
  std::istream& in;
  std::ostream& out;
  std::ostream& err;
  std::filesystem::path resources;
  bool errIsTerminal = false;
  // When set, files below it are named relative to it in the output.
  std::filesystem::path shownRelativeTo = {};
};

// How the output names `path`.
std::string ShownPath(const ToolContext& context, const std::string& path);

// An activity line on standard error while the caller's work runs, when
// standard error is a terminal.
inline Activity ShowActivity(const ToolContext& context, std::string label) {
  return Activity(context.err, std::move(label), context.errIsTerminal);
}

}  // namespace gpxtool
