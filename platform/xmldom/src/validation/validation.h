// SPDX-License-Identifier: MIT
// XML Schema (and DTD) validation for the DOM service.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <vector>

#include "ostrel/com/hresult.h"
#include "shared/error_capture.h"
#include "validation/schema_cache.h"
#include "validation/schema_hints.h"

namespace xmldom::validation {

// errorCode values of the parse-error object after validate.
constexpr com::HRESULT kErrorNotWellFormed = static_cast<com::HRESULT>(0xC00CE223u);  // no document element
constexpr com::HRESULT kErrorNoSchema = static_cast<com::HRESULT>(0xC00CE224u);       // no DTD or schema
constexpr com::HRESULT kErrorInvalid = static_cast<com::HRESULT>(0xC00CE225u);        // does not validate

class SchemaCollection;

inline constexpr const char* kNoSchemaReason =
    "No schema or DTD is associated with the document (no xsi:schemaLocation, "
    "xsi:noNamespaceSchemaLocation or DOCTYPE)";

struct ValidationOptions {
  // Leave out of the schema set a hinted schema that cannot be read, for a
  // namespace other than the document element's; valid then only when all
  // content of that namespace is processed laxly or skipped.
  bool skipUnreadableLax = false;
  // The document's schema collection: for the namespaces it governs the
  // document is checked against it, and its hints for them are ignored.
  const SchemaCollection* schemas = nullptr;
};

struct ValidationResult {
  com::HRESULT errorCode = 0;   // 0 when valid
  std::string reason;           // UTF-8; libxml2's first message, naming the element and line
  std::string url;
  int line = 0;
  int linepos = 0;
  // Not validated: a schema or DTD could not be read or compiled (error_code
  // is kErrorInvalid all the same, as the platform service reports it).
  bool schemaUnavailable = false;
  // The schemas left out under ValidationOptions::skip_unreadable_lax.
  std::vector<SchemaHint> skipped;
};

// Validates `doc` against its schema collection (options.schemas) joined by
// the schemas named by its document element's xsi:schemaLocation /
// xsi:noNamespaceSchemaLocation for other namespaces (resolved through XML
// catalogs, then against `base_url` or the current directory; local files
// only), or without a collection against its DTD when it has no hints but a
// DTD. Compiled schemas are cached by resolved location and modification
// time. The tree is not
// changed (a temporarily unlinked XML declaration node is put back).
// The return value is S_OK whenever validation ran, valid or not; a negative
// code only for failures of the service itself (allocation).
com::HRESULT ValidateDocument(xmlDocPtr doc, const std::string& base_url, ValidationResult& result,
                              const ValidationOptions& options = {});

// A schema the document element names that could not be read, left out of
// the set under ValidationOptions::skip_unreadable_lax.
struct LeftOutSchema {
  SchemaHint hint;
  std::string failure;
};

// The schema a document whose document element is `root` is validated
// against, as ValidateDocument assembles it: the collection joined by the
// schemas the hints name for other namespaces (resolved against `base_url`),
// those left out that could not be read added to `left_out`. Null, with
// `result` saying why the document cannot be checked, when it cannot be made
// (also when there is neither a collection nor a hint). Validation while
// streaming uses the same set.
SharedSchema AssembleSchema(const xmlNode* root, const std::string& base_url,
                            const ValidationOptions& options, std::vector<LeftOutSchema>& left_out,
                            ValidationResult& result);

// The left-out schema the validator's `error` shows was needed, or null.
const LeftOutSchema* LeftOutCause(const shared::CapturedError& error,
                                  const std::vector<LeftOutSchema>& left_out);

// "Cannot load the schema for namespace '...': <why>".
std::string CannotLoad(const LeftOutSchema& schema);

}  // namespace xmldom::validation
