// SPDX-License-Identifier: MIT
// Why a file cannot be read or written, in the user's words, found by
// looking at the file system after the library has refused it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace gpxtool {

// "no such file", "it is a directory", "permission denied", ...; nothing
// when the file looks readable (the trouble is then in its content).
std::optional<std::string> ReadProblem(const std::filesystem::path& path);

// "it is a directory", "the directory 'out' does not exist", "permission
// denied", ...; nothing when a file could be written there.
std::optional<std::string> WriteProblem(const std::filesystem::path& path);

}  // namespace gpxtool
