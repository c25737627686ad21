// SPDX-License-Identifier: MIT
// A file descriptor as the output of a libxml2 save context: every byte
// written, interrupted writes resumed, and the cause of a failed write kept.
#pragma once

namespace xmldom::io {

struct FileOutput {
  int fd;
  int errorNumber = 0;  // errno of the write that failed, 0 while none has
};

// libxml2's xmlOutputWriteCallback; `context` is the FileOutput.
int WriteToFile(void* context, const char* buffer, int length);

}  // namespace xmldom::io
