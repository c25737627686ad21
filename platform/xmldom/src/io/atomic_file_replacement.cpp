#include "io/atomic_file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace xmldom::io {
namespace {

std::string Failure(const std::string& target, const std::string& cause) {
  return "Cannot save to '" + target + "': " + cause;
}

std::string SystemFailure(const std::string& target, int error_number) {
  return Failure(target, std::strerror(error_number));
}

// The mode a newly created file gets: 0666 less the process umask, read from
// /proc so the umask is never changed, even for a moment.
unsigned NewFilePermissions() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("Umask:"))
      return 0666u & ~static_cast<unsigned>(std::strtoul(line.c_str() + 6, nullptr, 8));
  }
  return 0644u;
}

// Follows a symbolic link to the file it names, when that file exists.
std::string ResolvedTarget(const std::string& target) {
  struct stat status {};
  if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return target;
  char resolved[PATH_MAX];
  return ::realpath(target.c_str(), resolved) != nullptr ? std::string(resolved) : target;
}

std::string DirectoryOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

void SyncDirectory(const std::string& directory) {
  const FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (handle.valid()) ::fsync(handle.get());
}

}  // namespace

AtomicFileReplacement::~AtomicFileReplacement() {
  temporary_fd_.Close();
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

com::HRESULT AtomicFileReplacement::Begin(const std::string& target, std::string& error) {
  if (target.empty()) {
    error = "Cannot save to an empty path";
    return com::E_INVALIDARG;
  }
  target_ = ResolvedTarget(target);
  struct stat status {};
  if (::stat(target_.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      error = Failure(target, "it is a directory");
      return com::E_FAIL;
    }
    if (!S_ISREG(status.st_mode)) {
      error = Failure(target, "it is not a regular file");
      return com::E_FAIL;
    }
    permissions_ = status.st_mode & 07777u;
  } else {
    permissions_ = NewFilePermissions();
  }
  const std::string directory = DirectoryOf(target_);
  std::string pattern = directory + "/." + std::filesystem::path(target_).filename().string() + ".XXXXXX";
  temporary_fd_.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!temporary_fd_.valid()) {
    const int error_number = errno;
    error = error_number == ENOENT ? Failure(target, "the directory '" + directory + "' does not exist")
                                   : SystemFailure(target, error_number);
    return com::E_FAIL;
  }
  temporary_ = pattern;
  return com::S_OK;
}

com::HRESULT AtomicFileReplacement::Commit(std::string& error) {
  if (::fchmod(temporary_fd_.get(), permissions_) != 0 || ::fsync(temporary_fd_.get()) != 0 ||
      temporary_fd_.Close() != 0) {
    error = SystemFailure(target_, errno);
    return com::E_FAIL;
  }
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    error = SystemFailure(target_, errno);
    return com::E_FAIL;
  }
  temporary_.clear();
  SyncDirectory(DirectoryOf(target_));
  return com::S_OK;
}

}  // namespace xmldom::io
