// SPDX-License-Identifier: MIT
// Paths and helpers shared by the GPX example tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tool/commands.h"

namespace gpxtest {

inline std::filesystem::path ExampleDir() { return GPX_EXAMPLE_DIR; }
// The project's own sample files (sample, minimal, invalid, broken).
inline std::string DataFile(const std::string& name) { return (ExampleDir() / "data" / name).string(); }
// The gpxpy test files, whose figures its README gives.
inline std::string GpxpyFile(const std::string& name) {
  return (ExampleDir() / "data" / "gpxpy" / name).string();
}
inline std::filesystem::path Stylesheet() { return ExampleDir() / "xslt" / "gpx-to-csv.xsl"; }
inline std::filesystem::path Catalog() { return ExampleDir() / "schema" / "catalog.xml"; }

// A context whose output stays in strings, not on a terminal, with the
// example's own schema, stylesheet and data as the bundled files.
struct QuietContext {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  gpxtool::ToolContext context{in, out, err, ExampleDir()};
};

// The commands' functions on one file, run in a quiet context.
inline gpxtool::GpxStats StatsOf(const std::string& path) {
  QuietContext quiet;
  return gpxtool::StatsOfFile(quiet.context, gpxtool::InputFile(quiet.context, path));
}
inline gpxtool::ValidationReport ValidationOf(const std::string& path) {
  QuietContext quiet;
  return gpxtool::ValidateFile(quiet.context, gpxtool::InputFile(quiet.context, path));
}
inline std::string CsvOf(const std::string& path, const std::filesystem::path& stylesheet) {
  QuietContext quiet;
  return gpxtool::GpxToCsv(quiet.context, gpxtool::InputFile(quiet.context, path), stylesheet);
}

// The bytes of a file.
inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh directory for one test's files, removed with the object.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(const std::string& name);
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  std::string File(const std::string& name) const { return (m_path / name).string(); }

 private:
  std::filesystem::path m_path;
};

}  // namespace gpxtest
