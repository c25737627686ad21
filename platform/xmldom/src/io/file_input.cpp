// SPDX-License-Identifier: MIT
#include "io/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

namespace xmldom::io {
namespace {

std::string Failure(const std::string& path, const char* cause) {
  return "Cannot read the file '" + path + "': " + cause;
}

}  // namespace

com::HRESULT FileInput::Open(const std::string& path, std::string& reason) noexcept {
  try {
    m_path = path;
    m_head.reserve(kHeadSize);
    // Non-blocking, so that opening a FIFO nobody writes to returns at once;
    // it makes no difference to reading a regular file.
    m_file.Reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!m_file.valid()) {
      reason = Failure(path, std::strerror(errno));
      return com::E_FAIL;
    }
    struct stat status {};
    if (::fstat(m_file.get(), &status) != 0) {
      reason = Failure(path, std::strerror(errno));
      return com::E_FAIL;
    }
    // A device or pipe may never end (/dev/zero) or block forever.
    if (!S_ISREG(status.st_mode)) {
      reason = Failure(path, S_ISDIR(status.st_mode) ? "it is a directory" : "it is not a regular file");
      return com::E_FAIL;
    }
    m_size = static_cast<std::uint64_t>(status.st_size);
    return com::S_OK;
  } catch (const std::bad_alloc&) {
    return com::E_OUTOFMEMORY;
  }
}

int FileInput::Read(void* context, char* buffer, int length) noexcept {
  return static_cast<FileInput*>(context)->ReadInto(buffer, length);
}

void FileInput::KeepTail(const char* bytes, std::size_t count) noexcept {
  for (std::size_t at = count > 2 ? count - 2 : 0; at < count; ++at) {
    if (m_tailSize == 2) m_tail[0] = m_tail[1];
    m_tail[m_tailSize == 2 ? 1 : m_tailSize++] = bytes[at];
  }
}

int FileInput::ReadInto(char* buffer, int length) noexcept {
  for (;;) {
    const ssize_t got = ::read(m_file.get(), buffer, static_cast<std::size_t>(length));
    if (got >= 0) {
      // The head was reserved at open, so appending to it cannot allocate.
      const std::size_t keep = std::min(static_cast<std::size_t>(got), kHeadSize - m_head.size());
      m_head.append(buffer, keep);
      KeepTail(buffer, static_cast<std::size_t>(got));
      m_bytesRead += static_cast<std::uint64_t>(got);
      return static_cast<int>(got);
    }
    if (errno == EINTR) continue;
    m_readFailed = true;
    try {
      m_readError = Failure(m_path, std::strerror(errno));
    } catch (const std::bad_alloc&) {
      m_readError.clear();
    }
    return -1;
  }
}

}  // namespace xmldom::io
