// Writes a file so that readers see the old content or the whole new one:
// the data goes to a temporary file beside the target, is flushed to disk and
// renamed over the target. Until Commit succeeds the target is untouched, and
// an abandoned temporary file is removed.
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
  // regular file (a directory or a device is refused); a symbolic link is
  // followed so that the file it names is replaced, not the link.
  com::HRESULT Begin(const std::string& target, std::string& error);
  // The temporary file, open for writing.
  int fd() const noexcept { return temporary_fd_.get(); }
  // Flushes, gives the file the target's permissions and renames it over the target.
  com::HRESULT Commit(std::string& error);

 private:
  std::string target_;
  std::string temporary_;
  FileDescriptor temporary_fd_{-1};
  unsigned permissions_ = 0;
};

}  // namespace xmldom::io
