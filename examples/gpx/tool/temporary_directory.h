// SPDX-License-Identifier: MIT
// TemporaryDirectory: a fresh private directory for files the tool makes on
// the way (a copy of standard input, the tour's files), removed with all it
// holds when the object goes.
#pragma once

#include <filesystem>
#include <string_view>

namespace gpxtool {

class TemporaryDirectory {
 public:
  // Made by mkdtemp in $TMPDIR (else /tmp) as gpx-tool-<purpose>-XXXXXX,
  // readable by its owner only. Failing to make it is a ToolFailure.
  explicit TemporaryDirectory(std::string_view purpose);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  const std::filesystem::path& Path() const noexcept { return m_path; }

 private:
  std::filesystem::path m_path;
};

}  // namespace gpxtool
