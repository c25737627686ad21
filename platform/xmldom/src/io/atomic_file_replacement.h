// SPDX-License-Identifier: MIT
// Writes a file so that readers see the old content or the whole new one:
// the data goes to a temporary file in the target's directory, is flushed to
// disk and renamed over the target. Until Commit succeeds the target is
// untouched.
//
// Where the file system supports it the temporary file has no name while it
// is written (O_TMPFILE): a process killed half-way leaves nothing behind. It
// gets a name only to be renamed over the target at once. Elsewhere it is a
// hidden file beside the target, removed again when the save fails.
#pragma once

#include <string>

#include "io/file_descriptor.h"
#include "ostrel/com/hresult.h"

namespace xmldom::io {

class AtomicFileReplacement {
 public:
  AtomicFileReplacement() = default;
  ~AtomicFileReplacement();
  AtomicFileReplacement(const AtomicFileReplacement&) = delete;
  AtomicFileReplacement& operator=(const AtomicFileReplacement&) = delete;

  // Creates the temporary file for `target`. A target that exists must be a
  // regular file (a directory or a device is refused) that the caller may
  // write, as an ordinary write would require (E_ACCESSDENIED otherwise; a
  // rename alone would only need the directory to be writable); a symbolic
  // link is followed so that the file it names is replaced, not the link.
  com::HRESULT Begin(const std::string& target, std::string& error);
  // The temporary file, open for writing.
  int fd() const noexcept { return m_temporaryFd.get(); }
  // Flushes, gives the file the target's permissions and renames it over the target.
  com::HRESULT Commit(std::string& error);

 private:
  com::HRESULT CreateTemporary(const std::string& target, std::string& error);
  com::HRESULT NameTemporary(std::string& error);

  std::string m_target;
  std::string m_directory;
  std::string m_temporary;  // the temporary file's name, once it has one
  FileDescriptor m_temporaryFd{-1};
  unsigned m_permissions = 0;
  bool m_unnamed = false;
};

}  // namespace xmldom::io
