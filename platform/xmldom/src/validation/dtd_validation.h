// SPDX-License-Identifier: MIT
// Validation against the document's DTD, for documents without schema hints.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "validation/validation.h"

namespace xmldom::validation {

// True when `doc` has an internal subset or an external DTD.
bool HasDtd(const xmlDoc* doc) noexcept;

// Validates against the internal subset and, when named, the external DTD,
// which is read only from a local file (catalogs first). The document is
// left as it was: a DTD read here is not kept.
void ValidateAgainstDtd(xmlDocPtr doc, const std::string& base_url, ValidationResult& result);

}  // namespace xmldom::validation
