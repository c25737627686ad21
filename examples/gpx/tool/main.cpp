// SPDX-License-Identifier: MIT
// gpx-tool: statistics, validation, building and CSV export of GPX 1.1 files
// through the ostrel-xml GPX binding.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "tool/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return gpxtool::RunTool(args, std::cin, std::cout, std::cerr, isatty(STDERR_FILENO) != 0);
}
