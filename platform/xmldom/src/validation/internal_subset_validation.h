// SPDX-License-Identifier: MIT
// validateOnParse: checks a parsed document against the declarations of its
// internal DTD subset. An external subset is never loaded (xmlValidateDocument
// would fetch it), so only what the document itself declares is checked.
#pragma once

#include <libxml/tree.h>

namespace xmldom::validation {

// True when the document has an internal subset with declarations to check.
bool HasInternalDeclarations(const xmlDoc& doc) noexcept;

// Messages go to the thread's error channels, which the caller routes to an
// error capture (shared/error_capture.h).
enum class Validity { Valid, Invalid, OutOfMemory };
Validity ValidateAgainstInternalSubset(xmlDocPtr doc) noexcept;

}  // namespace xmldom::validation
