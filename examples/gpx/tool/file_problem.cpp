// SPDX-License-Identifier: MIT
#include "tool/file_problem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

#include "tool/wording.h"

namespace gpxtool {
namespace {

// Finds a plain-words reason why a path cannot be read or written, asking the file system through
// stat and access and wording errno in one helper. Both checks stop at the first problem they
// meet, and an empty optional means that none was found. The answer holds for the moment of the
// call only, so it suits explaining a failure better than predicting one.
std::string ErrnoText(int error) {
  switch (error) {
    case ENOENT:
      return "no such file";
    case ENOTDIR:
      return "a part of the path is not a directory";
    case EACCES:
      return "permission denied";
    default: {
      std::string text = std::strerror(error);
      if (!text.empty()) {
        // Lower case matches the fixed texts above. tolower is undefined for a negative char,
        // hence the cast to unsigned char.
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
      }
      return text;
    }
  }
}

}  // namespace

std::optional<std::string> ReadProblem(const std::filesystem::path& path) {
  struct stat status {};
  // stat follows symbolic links, so a link to a directory counts as a directory and a dangling
  // link as "no such file".
  if (::stat(path.c_str(), &status) != 0) {
    return ErrnoText(errno);
  }
  if (S_ISDIR(status.st_mode)) {
    return "it is a directory";
  }
  if (!S_ISREG(status.st_mode)) {
    return "it is not a regular file";
  }
  if (::access(path.c_str(), R_OK) != 0) {
    return ErrnoText(errno);
  }
  return std::nullopt;
}

std::optional<std::string> WriteProblem(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) {
    return "it is a directory";
  }
  // A bare name such as "out.gpx" has no parent path; its directory is the current one.
  const std::filesystem::path directory = path.has_parent_path() ? path.parent_path() : ".";
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) {
    return errno == ENOENT ? "the directory " + Quoted(directory.string()) + " does not exist"
                           : ErrnoText(errno);
  }
  if (!S_ISDIR(status.st_mode)) {
    return Quoted(directory.string()) + " is not a directory";
  }
  // The file is written beside its target and renamed over it: the
  // directory must be writable.
  if (::access(directory.c_str(), W_OK) != 0) {
    return ErrnoText(errno);
  }
  return std::nullopt;
}

}  // namespace gpxtool
