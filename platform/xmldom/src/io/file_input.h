// SPDX-License-Identifier: MIT
// A local regular file that the parser reads in chunks through a callback,
// so the parser never opens anything itself and the file is never held in
// memory whole. The first bytes are kept for the XML declaration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "io/file_descriptor.h"
#include "ostrel/com/hresult.h"

namespace xmldom::io {

class FileInput {
 public:
  FileInput() = default;
  FileInput(const FileInput&) = delete;
  FileInput& operator=(const FileInput&) = delete;

  // S_OK when `path` is open and a regular file; E_FAIL with `reason` naming
  // the file and the cause (missing, a directory or other non-regular file);
  // E_OUTOFMEMORY.
  com::HRESULT Open(const std::string& path, std::string& reason) noexcept;

  // The file's size when it was opened.
  std::uint64_t size() const noexcept { return m_size; }
  // The bytes read so far, and the first of them (up to kHeadSize).
  std::uint64_t bytes_read() const noexcept { return m_bytesRead; }
  std::string_view head() const noexcept { return m_head; }
  // The last two bytes read (fewer when fewer were read).
  std::string_view tail() const noexcept { return {m_tail, m_tailSize}; }
  // Whether a read failed, and why, naming the file (empty when even that
  // text could not be made).
  bool read_failed() const noexcept { return m_readFailed; }
  const std::string& read_error() const noexcept { return m_readError; }

  // libxml2's xmlInputReadCallback; `context` is the FileInput.
  static int Read(void* context, char* buffer, int length) noexcept;

  static constexpr std::size_t kHeadSize = 4096;

 private:
  int ReadInto(char* buffer, int length) noexcept;
  void KeepTail(const char* bytes, std::size_t count) noexcept;

  FileDescriptor m_file{-1};
  std::string m_path;
  std::uint64_t m_size = 0;
  std::uint64_t m_bytesRead = 0;
  std::string m_head;
  char m_tail[2] = {};
  std::size_t m_tailSize = 0;
  std::string m_readError;
  bool m_readFailed = false;
};

}  // namespace xmldom::io
