// SPDX-License-Identifier: MIT
#include "io/file_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace xmldom::io {

// Calls write(2) until the whole buffer is out, as one call may take only part, and returns the
// full length or -1 with the cause left in errorNumber.
int WriteToFile(void* context, const char* buffer, int length) {
  auto* output = static_cast<FileOutput*>(context);
  int written = 0;
  while (written < length) {
    const ssize_t done = ::write(output->fd, buffer + written, static_cast<std::size_t>(length - written));
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      // A write that returns 0 sets no errno, so EIO stands in for it.
      output->errorNumber = done < 0 ? errno : EIO;
      return -1;
    }
    written += static_cast<int>(done);
  }
  return length;
}

}  // namespace xmldom::io
