// SPDX-License-Identifier: MIT
// Turning failures into the one line gpx-tool prints. The library's and the
// binding's messages keep their texts; the tool says in its own words what
// went wrong, looking at the file system where that tells more, and adds the
// library's reason where it helps. No DOM error code reaches the user unless
// nothing else is known.
#pragma once

#include <string>
#include <string_view>

#include "tool/tool_failure.h"

namespace gpxtool {

// The text on one line: line breaks become spaces, surrounding white space
// goes.
std::string OneLine(std::string_view text);

// Each of these is called inside a catch block and describes the exception
// being handled.

// Any failure: a ToolFailure as it is, anything else with kExitFailure.
ToolFailure CurrentFailure();

// Loading the document at `path`, named `shown` in messages: a file that
// cannot be read, does not parse or is not GPX 1.1 (kExitUnreadable).
ToolFailure LoadFailure(const std::string& path, const std::string& shown);

// Reading values of a loaded document named `shown`: a value the binding
// refuses (kExitInvalid).
ToolFailure ReadFailure(const std::string& shown);

// Saving to `path`, named `shown` in messages (kExitUnreadable).
ToolFailure SaveFailure(const std::string& path, const std::string& shown);

// Using the stylesheet at `path` (kExitUnreadable).
ToolFailure StylesheetFailure(const std::string& path);

}  // namespace gpxtool
