// SPDX-License-Identifier: MIT
#include "workload/run_directory.h"

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

namespace orders_bench {
namespace {

// Holds the process's single run directory in a lazily filled optional, together with whether this
// process owns it. Path creates an owned temporary directory when none is set, and Adopt installs
// an unowned one. Static destruction at exit removes the directory only if it is owned.
class Directory {
 public:
  explicit Directory(std::filesystem::path path, bool owned) : m_path(std::move(path)), m_owned(owned) {}
  Directory(const Directory&) = delete;
  Directory& operator=(const Directory&) = delete;
  ~Directory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (m_owned) std::filesystem::remove_all(m_path, ignored);
  }
  const std::filesystem::path& Path() const { return m_path; }

 private:
  std::filesystem::path m_path;
  bool m_owned;
};

std::filesystem::path MakeTemporaryDirectory() {
  // mkdtemp replaces the X characters in place, so it needs a writable string, which then holds
  // the real path.
  std::string pattern = (std::filesystem::temp_directory_path() / "ostrel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary directory");
  return pattern;
}

std::optional<Directory>& Current() {
  static std::optional<Directory> directory;
  return directory;
}

}  // namespace

const std::filesystem::path& RunDirectory::Path() {
  std::optional<Directory>& current = Current();
  if (!current) current.emplace(MakeTemporaryDirectory(), true);
  return current->Path();
}

// Call this before the first Path: replacing an owned directory deletes it and invalidates
// references to its path.
void RunDirectory::Adopt(const std::filesystem::path& path) { Current().emplace(path, false); }

}  // namespace orders_bench
