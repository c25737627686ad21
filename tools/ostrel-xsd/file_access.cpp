// SPDX-License-Identifier: MIT
#include "file_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "generator_error.h"

namespace ostrel::xsd {
namespace {

// The clause completes a message after a colon. The regular-file case serves WriteFailure, where
// an existing file can itself be the obstacle.
std::string KindOf(mode_t mode) {
  if (S_ISREG(mode)) return "it is a regular file";
  if (S_ISDIR(mode)) return "it is a directory";
  if (S_ISFIFO(mode)) return "it is a named pipe";
  if (S_ISCHR(mode)) return "it is a character device";
  if (S_ISBLK(mode)) return "it is a block device";
  if (S_ISSOCK(mode)) return "it is a socket";
  return "it is no regular file";
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  // Negative after a failed open or once moved from; then there is nothing to close.
  if (m_fd >= 0) ::close(m_fd);
}

FileDescriptor OpenToRead(const std::string& path, std::string_view what) {
  return OpenToRead(path, path, what);
}

FileDescriptor OpenToRead(const std::string& path, const std::string& shownName, std::string_view what) {
  if (path.empty()) throw GeneratorError("an empty name names no " + std::string(what));
  const auto failure = [&](const std::string& reason) {
    return GeneratorError({shownName}, "cannot read the " + std::string(what) + ": " + reason);
  };
  // O_NONBLOCK: opening a named pipe without a writer would wait for one.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Get() < 0) throw failure(std::strerror(errno));
  struct stat status {};
  // Asks about the open descriptor, not the path, so the answer holds for the file that will be
  // read even if the path is replaced meanwhile.
  if (::fstat(file.Get(), &status) != 0) throw failure(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) throw failure(KindOf(status.st_mode) + " (only regular files are read)");
  return file;
}

std::string WriteFailure(const std::string& path, int error_number) {
  struct stat status {};
  // Only these errors can concern what stands at the path. With ENOTDIR a parent may be the
  // obstacle: for "a/b" where "a" is a file, stat fails too and the system's reason is returned.
  if ((error_number == EEXIST || error_number == EISDIR || error_number == ENOTDIR) &&
      ::stat(path.c_str(), &status) == 0) {
    return KindOf(status.st_mode);
  }
  return std::strerror(error_number);
}

std::string OtherThanRegularFile(const std::string& path) {
  struct stat status {};
  // stat follows symbolic links, so a link is judged by its target; any failure of stat, a
  // dangling link included, gives the empty string.
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  return KindOf(status.st_mode);
}

}  // namespace ostrel::xsd
