// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "emit/generated_files.h"
#include "file_access.h"
#include "generator_error.h"

namespace ostrel::xsd {
namespace {

namespace fs = std::filesystem;

// Writes generated files in two phases, so that a failure while contents are being written leaves
// the targets as they were. WriteFiles makes the directory, skips files that already hold their
// content, and has a FileWriter prepare a temporary for each of the others; only when all are
// complete does Commit rename them into place. The roles, looked up by bare file name, serve the
// error messages alone.
std::string Where(const SourceLocation& where) {
  return " (" + fs::path(where.file).filename().string() + ":" + std::to_string(where.line) + ")";
}

std::string RoleOf(const ClassPlan& cls) {
  const ComplexType& type = *cls.type;
  const std::string component = type.name ? "the complex type '" + type.name->localName + "'"
                                          : "the anonymous complex type of '" + type.context + "'";
  return "the class " + cls.className + " of " + component + Where(type.where);
}

std::string RoleOf(const DocumentPlan& document) {
  return "the document class " + document.className + " of the element '" + document.element->name.localName +
         "'" + Where(document.element->where);
}

std::string RoleOf(const NamespacePlan& ns) {
  return ns.uri.empty() ? "the types of no namespace" : "the types of the namespace '" + ns.uri + "'";
}

// Whether `path` holds `content` already. Only a regular file is read.
bool SameContent(const fs::path& path, const std::string& content) {
  if (!OtherThanRegularFile(path.string()).empty()) return false;
  // O_NONBLOCK keeps the open from hanging should a pipe have taken the file's place since the
  // check above.
  const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.Get() < 0) return false;
  std::string existing;
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    existing.append(buffer, static_cast<std::size_t>(got));
    // Longer than the new content already means different, so a large old file is not read to its
    // end.
    if (existing.size() > content.size()) return false;
  }
  return existing == content;
}

// 0, or the errno of the first call that failed.
int WriteWhole(const fs::path& path, const std::string& content) {
  // A stale temporary of a killed run is replaced; O_EXCL never follows a
  // link or opens a pipe someone left there.
  ::unlink(path.c_str());
  const FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (file.Get() < 0) return errno;
  std::size_t written = 0;
  while (written < content.size()) {
    const ssize_t done = ::write(file.Get(), content.data() + written, content.size() - written);
    if (done < 0 && errno == EINTR) continue;
    // The return value is taken from errno before `file` is destroyed, so closing the descriptor
    // cannot change it.
    if (done < 0) return errno;
    written += static_cast<std::size_t>(done);
  }
  return 0;
}

void RemoveAll(const std::vector<fs::path>& paths) {
  for (const fs::path& path : paths) ::unlink(path.c_str());
}

// Owns the temporaries until Commit succeeds: when an exception ends WriteFiles, the destructor
// removes them. The roles are held by reference and must outlive the writer.
class FileWriter {
 public:
  explicit FileWriter(const FileRoles& roles) : m_roles(roles) {}
  ~FileWriter() { RemoveAll(m_temporaries); }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Prepare(const fs::path& target, const std::string& content) {
    if (const std::string kind = OtherThanRegularFile(target.string()); !kind.empty()) Fail(target, kind);
    fs::path temporary = target;
    // Appended to the name without a separator, so order.h gets order.h.ostrel-xsd-tmp beside it:
    // rename works only within one file system.
    temporary += ".ostrel-xsd-tmp";
    // Listed before it is written, so that a temporary left incomplete by a failed write is
    // removed too.
    m_temporaries.push_back(temporary);
    if (const int error = WriteWhole(temporary, content); error != 0)
      Fail(target, WriteFailure(temporary.string(), error));
    m_renames.emplace_back(temporary, target);
  }

  void Commit() {
    for (const auto& [temporary, target] : m_renames) {
      // When a rename fails, targets renamed earlier keep their new content. Every temporary is
      // still listed then; unlinking those already renamed finds nothing, and the rest are
      // removed.
      if (::rename(temporary.c_str(), target.c_str()) != 0)
        Fail(target, WriteFailure(target.string(), errno));
    }
    m_temporaries.clear();
  }

 private:
  [[noreturn]] void Fail(const fs::path& target, const std::string& reason) const {
    const auto role = m_roles.find(target.filename().string());
    const std::string what = role == m_roles.end() ? "the file" : role->second;
    throw GeneratorError({target.string(), 0}, "cannot write " + what + ": " + reason);
  }

  const FileRoles& m_roles;
  std::vector<fs::path> m_temporaries;
  std::vector<std::pair<fs::path, fs::path>> m_renames;  // temporary -> final
};

void CreateDirectory(const std::string& directory) {
  if (directory.empty()) throw GeneratorError("an empty name names no output directory");
  std::error_code error;
  fs::create_directories(directory, error);
  if (!error && fs::is_directory(directory, error)) return;
  // Without an error code, the path exists but is not a directory, which ENOTDIR reports.
  const int number = error ? error.value() : ENOTDIR;
  throw GeneratorError({directory, 0},
                       "cannot create the output directory: " + WriteFailure(directory, number));
}

}  // namespace

FileRoles RolesOfFiles(const BindingPlan& plan) {
  FileRoles roles;
  for (const NamespacePlan& ns : plan.namespaces) {
    roles[ns.typesFileStem + ".h"] = RoleOf(ns);
    // emplace keeps an entry that is already there, so of several classes with one file stem the
    // first in the plan gives the role; the assignments around it replace instead.
    for (const ClassPlan& cls : ns.classes) roles.emplace(cls.fileStem + ".h", RoleOf(cls));
    for (const DocumentPlan& document : ns.documents) roles[document.fileStem + ".h"] = RoleOf(document);
  }
  roles[plan.name + ".h"] = "the umbrella header of the binding";
  roles[plan.name + ".cpp"] = "the source of the binding";
  return roles;
}

void WriteFiles(const std::string& directory, const GeneratedFiles& files,
                const std::vector<std::string>& alwaysWritten, const FileRoles& roles) {
  CreateDirectory(directory);
  FileWriter writer(roles);
  for (const auto& [name, content] : files) {
    const fs::path target = fs::path(directory) / name;
    const bool always = std::find(alwaysWritten.begin(), alwaysWritten.end(), name) != alwaysWritten.end();
    // A target left out here gets no temporary and no rename, which is what keeps its time stamp.
    if (!always && SameContent(target, content)) continue;
    writer.Prepare(target, content);
  }
  writer.Commit();
}

}  // namespace ostrel::xsd
