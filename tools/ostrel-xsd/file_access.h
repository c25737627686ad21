// SPDX-License-Identifier: MIT
// The files ostrel-xsd reads and writes, and what it says when it cannot:
// what the path is (a directory, a named pipe, a device) or the system's
// reason. A named pipe or a device is never opened: reading one could block
// or never end, and an output is never written over one.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::xsd {

// A file descriptor, closed with the object.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) noexcept : m_fd(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  int Get() const noexcept { return m_fd; }

 private:
  int m_fd;
};

// Opens the regular file `path` to read. Anything else raises GeneratorError
// "PATH: cannot read the WHAT: REASON" ("an empty name names no WHAT" for an
// empty path).
FileDescriptor OpenToRead(const std::string& path, std::string_view what);
// The same, the message naming the file `shownName`.
FileDescriptor OpenToRead(const std::string& path, const std::string& shownName, std::string_view what);

// Why nothing can be written at `path`, or nothing created there, after a
// call that failed with `error_number`: what is in the way ("it is a
// directory") or the system's reason.
std::string WriteFailure(const std::string& path, int error_number);

// What is at `path` when it exists and is not a regular file ("it is a named
// pipe"); empty for a regular file or nothing at all.
std::string OtherThanRegularFile(const std::string& path);

}  // namespace ostrel::xsd
