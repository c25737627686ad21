// SPDX-License-Identifier: MIT
// The parse-error object of load, loadXML and validate.
#pragma once

#include <cstdint>
#include <string>

#include "io/document_io.h"
#include "objects/failure.h"
#include "validation/validation.h"

namespace xmldom::objects {

// A new parse-error object (one reference for the caller).
IXMLDOMParseError* NewParseError(const io::ParseError& error);
IXMLDOMParseError* NewParseError(const validation::ValidationResult& result);

}  // namespace xmldom::objects
