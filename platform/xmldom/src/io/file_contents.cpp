#include "io/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <new>

#include "io/file_descriptor.h"

namespace xmldom::io {
namespace {

std::string Failure(const std::string& path, const char* cause) {
  return "Cannot read the file '" + path + "': " + cause;
}

com::HRESULT ReadAll(int fd, const std::string& path, std::string& bytes, std::string& reason) {
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got == 0) return com::S_OK;
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = Failure(path, std::strerror(errno));
      return com::E_FAIL;
    }
    bytes.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace

com::HRESULT ReadFileContents(const std::string& path, std::string& bytes, std::string& reason) noexcept {
  try {
    bytes.clear();
    // Non-blocking, so that opening a FIFO nobody writes to returns at once;
    // it makes no difference to reading a regular file.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
      reason = Failure(path, std::strerror(errno));
      return com::E_FAIL;
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
      reason = Failure(path, std::strerror(errno));
      return com::E_FAIL;
    }
    // A device or pipe may never end (/dev/zero) or block forever.
    if (!S_ISREG(status.st_mode)) {
      reason = Failure(path, S_ISDIR(status.st_mode) ? "it is a directory" : "it is not a regular file");
      return com::E_FAIL;
    }
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    return ReadAll(file.get(), path, bytes, reason);
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

}  // namespace xmldom::io
