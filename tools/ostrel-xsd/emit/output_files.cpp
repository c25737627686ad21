// SPDX-License-Identifier: MIT
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "emit/generated_files.h"
#include "generator_error.h"

namespace ostrel::xsd {
namespace {

namespace fs = std::filesystem;

// Writes the generated files in two passes: the first puts each changed or forced file into a
// temporary beside its target, the second renames the temporaries into place. SameContent decides
// what can be skipped, comparing raw bytes and taking a file that cannot be opened as different.
// When a write or a rename fails, RemoveAll deletes the temporaries before GeneratorError is
// thrown.
bool SameContent(const fs::path& path, const std::string& content) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string existing((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return existing == content;
}

// Errors are dropped because the caller is about to throw its own, and a path already renamed is
// no longer there to remove.
void RemoveAll(const std::vector<fs::path>& paths) {
  std::error_code ignored;
  for (const fs::path& path : paths) fs::remove(path, ignored);
}

}  // namespace

void WriteFiles(const std::string& directory, const GeneratedFiles& files,
                const std::vector<std::string>& alwaysWritten) {
  std::error_code error;
  fs::create_directories(directory, error);
  if (error) throw GeneratorError({directory, 0}, "cannot create the output directory: " + error.message());
  std::vector<std::pair<fs::path, fs::path>> renames;  // temporary -> final
  std::vector<fs::path> temporaries;
  for (const auto& [name, content] : files) {
    const fs::path target = fs::path(directory) / name;
    const bool always = std::find(alwaysWritten.begin(), alwaysWritten.end(), name) != alwaysWritten.end();
    if (!always && SameContent(target, content)) continue;
    fs::path temporary = target;
    temporary += ".ostrel-xsd-tmp";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    out.close();
    temporaries.push_back(temporary);
    // Tested after close, because buffered data may be written only then. The temporary is already
    // in the list, so a partly written one is removed as well.
    if (!out) {
      RemoveAll(temporaries);
      throw GeneratorError({target.string(), 0}, "cannot be written");
    }
    renames.emplace_back(temporary, target);
  }
  for (const auto& [temporary, target] : renames) {
    fs::rename(temporary, target, error);
    if (error) {
      RemoveAll(temporaries);
      throw GeneratorError({target.string(), 0}, "cannot be written: " + error.message());
    }
  }
}

}  // namespace ostrel::xsd
