// SPDX-License-Identifier: MIT
#include "io/atomic_file_replacement.h"

#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace xmldom::io {
namespace {

std::string Failure(const std::string& target, const std::string& cause) {
  return "Cannot save to '" + target + "': " + cause;
}

// A failed system call: permission refused is E_ACCESSDENIED, anything else E_FAIL.
com::HRESULT SystemFailure(const std::string& target, int error_number, std::string& error) {
  error = Failure(target, std::strerror(error_number));
  return error_number == EACCES || error_number == EPERM ? com::E_ACCESSDENIED : com::E_FAIL;
}

com::HRESULT CreationFailure(const std::string& target, const std::string& directory, int error_number,
                             std::string& error) {
  if (error_number != ENOENT) return SystemFailure(target, error_number, error);
  error = Failure(target, "the directory '" + directory + "' does not exist");
  return com::E_FAIL;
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

// The longest file name the directory takes.
std::size_t NameMax(const std::string& directory) {
  const long max = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  return max > 0 ? static_cast<std::size_t>(max) : NAME_MAX;
}

// ".<target name>.<suffix>", the target's name shortened (at a character
// boundary) so that the whole fits the directory: any name the file system
// takes for the target can be saved.
std::string TemporaryPath(const std::string& directory, const std::string& target, std::string_view suffix) {
  const std::string name = std::filesystem::path(target).filename().string();
  const std::size_t max = NameMax(directory);
  const std::size_t room = max > suffix.size() + 2 ? max - suffix.size() - 2 : 0;
  std::size_t kept = std::min(room, name.size());
  while (kept > 0 && kept < name.size() && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80) --kept;
  return directory + "/." + name.substr(0, kept) + "." + std::string(suffix);
}

// Six letters and digits, as mkstemp would choose them.
std::string RandomSuffix() {
  constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[6];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    unsigned long seed = static_cast<unsigned long>(std::time(nullptr)) ^
                         static_cast<unsigned long>(::getpid()) ^ reinterpret_cast<std::uintptr_t>(&seed);
    for (unsigned char& byte : bytes)
      byte = static_cast<unsigned char>(seed = seed * 6364136223846793005UL + 1);
  }
  std::string suffix;
  for (const unsigned char byte : bytes) suffix += kLetters[byte % kLetters.size()];
  return suffix;
}

// An unnamed file gets its name by linking /proc/self/fd/N, which needs /proc.
bool CanNameUnnamedFiles() noexcept { return ::access("/proc/self/fd", X_OK) == 0; }

// O_TMPFILE fails like this where the file system (or the kernel) lacks it.
bool MeansUnsupported(int error_number) noexcept {
  return error_number == EOPNOTSUPP || error_number == EISDIR || error_number == EINVAL;
}

}  // namespace

AtomicFileReplacement::~AtomicFileReplacement() {
  m_temporaryFd.Close();
  if (!m_temporary.empty()) ::unlink(m_temporary.c_str());
}

com::HRESULT AtomicFileReplacement::Begin(const std::string& target, std::string& error) {
  if (target.empty()) {
    error = "Cannot save to an empty path";
    return com::E_INVALIDARG;
  }
  m_target = ResolvedTarget(target);
  struct stat status {};
  if (::stat(m_target.c_str(), &status) == 0) {
    if (S_ISDIR(status.st_mode)) {
      error = Failure(target, "it is a directory");
      return com::E_FAIL;
    }
    if (!S_ISREG(status.st_mode)) {
      error = Failure(target, "it is not a regular file");
      return com::E_FAIL;
    }
    if (::faccessat(AT_FDCWD, m_target.c_str(), W_OK, AT_EACCESS) != 0)
      return SystemFailure(target, errno, error);
    m_permissions = status.st_mode & 07777u;
  } else {
    m_permissions = NewFilePermissions();
  }
  m_directory = DirectoryOf(m_target);
  return CreateTemporary(target, error);
}

com::HRESULT AtomicFileReplacement::CreateTemporary(const std::string& target, std::string& error) {
  if (CanNameUnnamedFiles()) {
    m_temporaryFd.Reset(::open(m_directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (m_temporaryFd.valid()) {
      m_unnamed = true;
      return com::S_OK;
    }
    if (!MeansUnsupported(errno)) return CreationFailure(target, m_directory, errno, error);
  }
  std::string pattern = TemporaryPath(m_directory, m_target, "XXXXXX");
  m_temporaryFd.Reset(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!m_temporaryFd.valid()) return CreationFailure(target, m_directory, errno, error);
  m_temporary = pattern;
  return com::S_OK;
}

// Links the unnamed file under a temporary name beside the target (a link
// cannot replace a file; the rename that follows does).
com::HRESULT AtomicFileReplacement::NameTemporary(std::string& error) {
  const std::string descriptor = "/proc/self/fd/" + std::to_string(m_temporaryFd.get());
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    std::string name = TemporaryPath(m_directory, m_target, RandomSuffix());
    if (::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      m_temporary = std::move(name);
      return com::S_OK;
    }
    if (errno != EEXIST) break;
  }
  return SystemFailure(m_target, errno, error);
}

com::HRESULT AtomicFileReplacement::Commit(std::string& error) {
  if (::fchmod(m_temporaryFd.get(), m_permissions) != 0 || ::fsync(m_temporaryFd.get()) != 0) {
    return SystemFailure(m_target, errno, error);
  }
  if (m_unnamed) {
    if (const com::HRESULT hr = NameTemporary(error); com::FAILED(hr)) return hr;
  }
  if (m_temporaryFd.Close() != 0 || ::rename(m_temporary.c_str(), m_target.c_str()) != 0) {
    return SystemFailure(m_target, errno, error);
  }
  m_temporary.clear();
  SyncDirectory(m_directory);
  return com::S_OK;
}

}  // namespace xmldom::io
