// SPDX-License-Identifier: MIT
#include "shared/file_stamp.h"

#include <sys/stat.h>

namespace xmldom::shared {

// Reads a file's modification time and size, with the time folded into one nanosecond count: 2 s
// and 5 ns become 2000000005. Any stat failure gives nothing.
std::optional<FileStamp> StampFile(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
  return FileStamp{
      path, static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNanosecondsPerSecond + info.st_mtim.tv_nsec,
      static_cast<std::int64_t>(info.st_size)};
}

bool StampsUnchanged(const std::vector<FileStamp>& stamps) {
  for (const FileStamp& stamp : stamps) {
    const auto now = StampFile(stamp.path);
    // A file that has vanished or can no longer be examined counts as changed.
    if (!now || *now != stamp) return false;
  }
  return true;
}

}  // namespace xmldom::shared
