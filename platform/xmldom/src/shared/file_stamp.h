// SPDX-License-Identifier: MIT
// What a compiled schema depends on: its files and their modification times.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace xmldom::shared {

struct FileStamp {
  std::string path;
  std::int64_t modifiedNs = 0;
  std::int64_t size = 0;

  bool operator==(const FileStamp&) const = default;
};

// The stamp of an existing file, or nothing.
std::optional<FileStamp> StampFile(const std::string& path);

// True when every file still has the stamp it had.
bool StampsUnchanged(const std::vector<FileStamp>& stamps);

}  // namespace xmldom::shared
