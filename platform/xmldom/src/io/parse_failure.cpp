// SPDX-License-Identifier: MIT
#include "io/parse_failure.h"

#include <libxml/parserInternals.h>

namespace xmldom::io {
namespace {

// libxml2 words some of its limits without their size, or as an internal error.
std::string WithLimitNamed(std::string message) {
  if (message.find("Huge input lookup") != std::string::npos) {
    return "The document holds a piece of markup (a start tag with its attributes, or a single value) longer "
           "than the " +
           std::to_string(XML_MAX_LOOKUP_LIMIT) + " bytes the parser reads at once";
  }
  if (message.ends_with("too big found") || message == "AttValue length too long") {
    message += " (longer than the " + std::to_string(XML_MAX_TEXT_LENGTH) + " bytes the parser reads)";
  }
  return message;
}

}  // namespace

ParseFailure DescribeParseFailure(const shared::ErrorCapture& sink, const char* fallback) {
  ParseFailure failure;
  // Real shortage is seen by the allocation watch before this point; libxml2
  // also reports running out of memory after some of its limits (an
  // attribute value too long), which is not what failed.
  failure.first = sink.first_error(fallback);
  if (sink.out_of_memory() && failure.first.message.empty()) {
    failure.outOfMemory = true;
    failure.reason = "Out of memory while parsing";
    return failure;
  }
  failure.first.message = WithLimitNamed(std::move(failure.first.message));
  failure.reason = shared::ReasonWithPosition(failure.first);
  return failure;
}

}  // namespace xmldom::io
