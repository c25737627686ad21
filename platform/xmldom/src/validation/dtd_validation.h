// SPDX-License-Identifier: MIT
// Validation against DTDs: a document's own internal subset at load
// (validateOnParse), and the DTD it names for validate.
#pragma once

#include <libxml/tree.h>

#include <string>

#include "validation/validation.h"

namespace xmldom::validation {

// ---- The internal subset at load -------------------------------------------
// validateOnParse: checks a parsed document against the declarations of its
// internal DTD subset. An external subset is never loaded (xmlValidateDocument
// would fetch it), so only what the document itself declares is checked.

// True when the document has an internal subset with declarations to check.
bool HasInternalDeclarations(const xmlDoc& doc) noexcept;

// Messages go to the thread's error channels, which the caller routes to an
// error capture (shared/error_capture.h).
enum class Validity { Valid, Invalid, OutOfMemory };
Validity ValidateAgainstInternalSubset(xmlDocPtr doc) noexcept;

// ---- The DTD a document names ----------------------------------------------
// Validation against the document's DTD, for documents without schema hints.

// True when `doc` has an internal subset or an external DTD.
bool HasDtd(const xmlDoc* doc) noexcept;

// Validates against the internal subset and, when named, the external DTD,
// which is read only from a local file (catalogs first). The document is
// left as it was: a DTD read here is not kept.
void ValidateAgainstDtd(xmlDocPtr doc, const std::string& base_url, ValidationResult& result);

}  // namespace xmldom::validation
