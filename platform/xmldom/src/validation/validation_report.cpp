// SPDX-License-Identifier: MIT
#include "validation/validation_report.h"

namespace xmldom::validation {

// Fills the ValidationResult for the ways a check can fail: the validator's captured error, a node
// refused beforehand, or no check possible at all. Each sets kErrorInvalid, so callers tell an
// unchecked document from an invalid one by schemaUnavailable alone.
void ReportInvalid(const shared::ErrorCapture& errors, std::string_view fallback, ValidationResult& result) {
  result.errorCode = kErrorInvalid;
  if (!errors.has_error()) {
    result.reason = fallback;
    return;
  }
  const shared::CapturedError error = errors.first_error();
  result.reason = error.message;
  result.line = error.line;
  result.linepos = error.column;
  // The url ValidateDocument set stays unless the error names a file of its own.
  if (!error.file.empty()) result.url = error.file;
  if (error.line > 0) result.reason += " (line " + std::to_string(error.line) + ")";
}

void ReportInvalidNode(const xmlNode& node, std::string_view reason, ValidationResult& result) {
  result.errorCode = kErrorInvalid;
  result.reason = reason;
  result.line = static_cast<int>(xmlGetLineNo(&node));
  if (result.line > 0) result.reason += " (line " + std::to_string(result.line) + ")";
}

void ReportUnusable(std::string reason, ValidationResult& result) {
  result.errorCode = kErrorInvalid;
  result.reason = std::move(reason);
  result.schemaUnavailable = true;
}

}  // namespace xmldom::validation
