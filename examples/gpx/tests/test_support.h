// Paths and helpers shared by the GPX example tests.
#pragma once

#include <filesystem>
#include <string>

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
