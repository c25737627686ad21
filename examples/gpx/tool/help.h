// SPDX-License-Identifier: MIT
// gpx-tool's help: the overview (gpx-tool --help) and one text per command
// (gpx-tool COMMAND --help, gpx-tool help COMMAND). The man page says the
// same at more length.
#pragma once

#include <string>
#include <string_view>

namespace gpxtool {

std::string OverviewHelp();

// The help of `command`; empty when there is no such command.
std::string CommandHelp(std::string_view command);

// "gpx-tool (ostrel-xml) 0.1.0", then the library the tool runs on.
std::string VersionText();

}  // namespace gpxtool
