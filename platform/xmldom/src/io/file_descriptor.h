// SPDX-License-Identifier: MIT
// An owned POSIX file descriptor, closed on destruction.
#pragma once

#include <unistd.h>

#include <utility>

namespace xmldom::io {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const noexcept { return m_fd; }
  void Reset(int fd) noexcept {
    Close();
    m_fd = fd;
  }
  bool valid() const noexcept { return m_fd >= 0; }
  // Closes now; the result of close(2), so a deferred write error is seen.
  int Close() noexcept { return m_fd >= 0 ? ::close(std::exchange(m_fd, -1)) : 0; }

 private:
  int m_fd;
};

}  // namespace xmldom::io
