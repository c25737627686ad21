#include "validation/validation.h"

#include <libxml/xmlschemas.h>

#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/local_entity_loader.h"
#include "shared/location_resolver.h"
#include "tree/xml_declaration.h"
#include "validation/dtd_validation.h"
#include "validation/schema_cache.h"
#include "validation/schema_hints.h"
#include "validation/validation_report.h"

namespace xmldom::validation {
namespace {

using ValidContextPtr = shared::Owned<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>;

// Resolves every hint to a local file; false with the result filled in when one cannot be.
bool ResolveHints(const std::vector<SchemaHint>& hints, const std::string& base_url,
                  std::vector<ResolvedSchema>& set, ValidationResult& result) {
  for (const SchemaHint& hint : hints) {
    const shared::ResolvedLocation resolved = shared::ResolveLocation(hint.location, base_url);
    if (!resolved.ok()) {
      const std::string which = hint.namespace_uri ? "the schema for namespace '" + *hint.namespace_uri + "'"
                                                   : "the no-namespace schema";
      ReportUnusable("Cannot load " + which + ": " + resolved.failure, result);
      return false;
    }
    set.push_back({hint.namespace_uri, resolved.path});
  }
  return true;
}

void ValidateAgainstSchema(xmlDocPtr doc, xmlSchemaPtr schema, ValidationResult& result) {
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader;
  const core::ScopedDeclarationHider hidden_declaration(doc);
  ValidContextPtr context(xmlSchemaNewValidCtxt(schema));
  if (!context) return ReportUnusable("Out of memory while validating", result);
  xmlSchemaSetValidStructuredErrors(context.get(), &shared::ErrorCapture::OnStructuredError, &errors);
  if (xmlSchemaValidateDoc(context.get(), doc) != 0) {
    ReportInvalid(errors, "The document does not match its schema", result);
  }
}

void ValidateAgainstHints(xmlDocPtr doc, const std::vector<SchemaHint>& hints, const std::string& base_url,
                          ValidationResult& result) {
  std::vector<ResolvedSchema> set;
  if (!ResolveHints(hints, base_url, set, result)) return;
  std::string failure;
  const SharedSchema schema = SchemaCache::Instance().Get(set, failure);
  if (!schema) return ReportUnusable(std::move(failure), result);
  ValidateAgainstSchema(doc, schema.get(), result);
}

}  // namespace

com::HRESULT ValidateDocument(xmlDocPtr doc, const std::string& base_url, ValidationResult& result) {
  result = ValidationResult{};
  if (doc == nullptr) return com::E_POINTER;
  result.url = base_url;
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (root == nullptr) {
    result.error_code = kErrorNotWellFormed;
    result.reason = "The document has no document element to validate";
    return com::S_OK;
  }
  const std::vector<SchemaHint> hints = ReadSchemaHints(root);
  if (!hints.empty()) {
    ValidateAgainstHints(doc, hints, base_url, result);
  } else if (HasDtd(doc)) {
    ValidateAgainstDtd(doc, base_url, result);
  } else {
    result.error_code = kErrorNoSchema;
    result.reason =
        "No schema or DTD is associated with the document (no xsi:schemaLocation, "
        "xsi:noNamespaceSchemaLocation or DOCTYPE)";
  }
  return com::S_OK;
}

}  // namespace xmldom::validation
