// SPDX-License-Identifier: MIT
#include "tool/temporary_directory.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "tool/tool_failure.h"

namespace gpxtool {
namespace {

// Makes a uniquely named directory on construction and deletes it with its contents on
// destruction. A failure throws from the constructor, so the destructor runs only for a directory
// that was really made.
std::filesystem::path TemporaryRoot() {
  const char* root = std::getenv("TMPDIR");
  return root != nullptr && *root != '\0' ? std::filesystem::path(root) : std::filesystem::path("/tmp");
}

}  // namespace

TemporaryDirectory::TemporaryDirectory(std::string_view purpose) {
  const std::filesystem::path root = TemporaryRoot();
  // mkdtemp replaces the six X in place, so it needs a writable string, which afterwards holds the
  // real name.
  std::string pattern = (root / ("gpx-tool-" + std::string(purpose) + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw ToolFailure(kExitUnreadable, "cannot make a temporary directory in '" + root.string() +
                                           "': " + std::strerror(errno));
  }
  m_path = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
  // Taking the error code keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace gpxtool
