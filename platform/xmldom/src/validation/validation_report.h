// SPDX-License-Identifier: MIT
// Turning libxml2's first validity error into the parse-error fields.
#pragma once

#include <string>

#include "shared/error_capture.h"
#include "validation/validation.h"

namespace xmldom::validation {

// errorCode kErrorInvalid with libxml2's message and, where known, its line.
void ReportInvalid(const shared::ErrorCapture& errors, std::string_view fallback, ValidationResult& result);

// errorCode kErrorInvalid with a reason of our own about `node`, with its line.
void ReportInvalidNode(const xmlNode& node, std::string_view reason, ValidationResult& result);

// errorCode kErrorInvalid with a reason of our own, and schema_unavailable:
// the document could not be checked (a schema or DTD that could not be read,
// or no memory to check it).
void ReportUnusable(std::string reason, ValidationResult& result);

}  // namespace xmldom::validation
