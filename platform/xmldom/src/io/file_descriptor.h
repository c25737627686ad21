// SPDX-License-Identifier: MIT
// An owned POSIX file descriptor, closed on destruction.
#pragma once

#include <unistd.h>

#include <utility>

namespace xmldom::io {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;

  int get() const noexcept { return fd_; }
  void Reset(int fd) noexcept {
    Close();
    fd_ = fd;
  }
  bool valid() const noexcept { return fd_ >= 0; }
  // Closes now; the result of close(2), so a deferred write error is seen.
  int Close() noexcept { return fd_ >= 0 ? ::close(std::exchange(fd_, -1)) : 0; }

 private:
  int fd_;
};

}  // namespace xmldom::io
