// SPDX-License-Identifier: MIT
// Turns a load location into a local file path. Only local files are read: a
// plain path or a file: URL (on this host); every other scheme is refused
// without any I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xmldom::io {

// The path `location` names, or nullopt with `reason` saying why it is refused.
std::optional<std::string> LocalPathOf(std::string_view location, std::string& reason);

}  // namespace xmldom::io
