// SPDX-License-Identifier: MIT
// Why a parse failed, in the words a parse error gives: libxml2's first
// message with its position, and the limit named where libxml2 words one
// without its size or as an internal error. Shared by loading and streaming.
#pragma once

#include <string>

#include "shared/error_capture.h"

namespace xmldom::io {

struct ParseFailure {
  bool outOfMemory = false;    // memory ran out, which is not the input's fault
  std::string reason;          // "<message> (line L, column C)"
  shared::CapturedError first;
};

// The failure `sink` captured; `fallback` when it captured no message.
ParseFailure DescribeParseFailure(const shared::ErrorCapture& sink, const char* fallback);

}  // namespace xmldom::io
