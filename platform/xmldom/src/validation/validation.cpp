// SPDX-License-Identifier: MIT
#include "validation/validation.h"

#include <libxml/xmlschemas.h>

#include "shared/entity_loaders.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/location_resolver.h"
#include "tree/xml_declaration.h"
#include "validation/dtd_validation.h"
#include "validation/schema_cache.h"
#include "validation/schema_collection.h"
#include "validation/schema_hints.h"
#include "validation/validation_report.h"
#include "validation/wildcard_namespaces.h"

namespace xmldom::validation {
namespace {

using ValidContextPtr = shared::Owned<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt>;

// Only a schema for another namespace than the document element's may be
// left out: the root's own schema and the no-namespace schema never govern
// content that is merely processed laxly.
bool MayLeaveOut(const SchemaHint& hint, const xmlNode* root) {
  if (!hint.namespaceURI) return false;
  const bool root_has_namespace = root->ns != nullptr && root->ns->href != nullptr;
  return !root_has_namespace || *hint.namespaceURI != reinterpret_cast<const char*>(root->ns->href);
}

// Resolves the hints to local files. One that cannot be read goes to
// `left_out` when the options allow it; otherwise false with the result
// filled in.
bool ResolveHints(const std::vector<SchemaHint>& hints, const xmlNode* root, const std::string& base_url,
                  const ValidationOptions& options, std::vector<ResolvedSchema>& set,
                  std::vector<LeftOutSchema>& left_out, ValidationResult& result) {
  for (const SchemaHint& hint : hints) {
    const shared::ResolvedLocation resolved = shared::ResolveLocation(hint.location, base_url);
    if (resolved.ok()) {
      set.push_back({hint.namespaceURI, resolved.path, resolved.builtin});
    } else if (options.skipUnreadableLax && MayLeaveOut(hint, root)) {
      left_out.push_back({hint, resolved.failure});
    } else {
      ReportUnusable(CannotLoad({hint, resolved.failure}), result);
      return false;
    }
  }
  return true;
}

// The hints of the document element, but for the namespaces its collection governs.
std::vector<SchemaHint> HintsBeyondCollection(const xmlNode* root, const ValidationOptions& options) {
  std::vector<SchemaHint> hints = ReadSchemaHints(root);
  if (options.schemas != nullptr) {
    std::erase_if(hints, [&](const SchemaHint& hint) { return options.schemas->Governs(hint.namespaceURI); });
  }
  return hints;
}

void ValidateAgainstSchema(xmlDocPtr doc, xmlSchemaPtr schema, const std::vector<LeftOutSchema>& left_out,
                           ValidationResult& result) {
  if (const xmlNode* element = FirstElementOfWildcardNamespace(*doc))
    return ReportInvalidNode(*element, WildcardNamespaceReason(*element), result);
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader;
  const tree::ScopedDeclarationHider hidden_declaration(doc);
  ValidContextPtr context(xmlSchemaNewValidCtxt(schema));
  if (!context) return ReportUnusable("Out of memory while validating", result);
  xmlSchemaSetValidStructuredErrors(context.get(), &shared::ErrorCapture::OnStructuredError, &errors);
  if (xmlSchemaValidateDoc(context.get(), doc) == 0) return;
  const LeftOutSchema* cause = errors.has_error() ? LeftOutCause(errors.first_error(), left_out) : nullptr;
  if (cause != nullptr) return ReportUnusable(CannotLoad(*cause), result);
  ReportInvalid(errors, "The document does not match its schema", result);
}

// Validates, then names the schemas left out unless one of them was needed.
void ValidateLeavingOut(xmlDocPtr doc, const SharedSchema& schema, std::vector<LeftOutSchema>& left_out,
                        ValidationResult& result) {
  ValidateAgainstSchema(doc, schema.get(), left_out, result);
  if (result.schemaUnavailable) return;
  for (LeftOutSchema& entry : left_out) result.skipped.push_back(std::move(entry.hint));
}

}  // namespace

std::string CannotLoad(const LeftOutSchema& schema) {
  const std::string which = schema.hint.namespaceURI
                                ? "the schema for namespace '" + *schema.hint.namespaceURI + "'"
                                : "the no-namespace schema";
  return "Cannot load " + which + ": " + schema.failure;
}

// Content of a left-out namespace that is processed laxly raises no error at
// all: an error about it (the namespace of the element or attribute it
// names, or one written in its message as '{namespace}name', as libxml2
// reports an attribute's or an xsi:type's trouble on the element) means the
// schema was needed.
const LeftOutSchema* LeftOutCause(const shared::CapturedError& error,
                                  const std::vector<LeftOutSchema>& left_out) {
  const auto* node = static_cast<const xmlNode*>(error.node);
  const bool named = node != nullptr &&
                     (node->type == XML_ELEMENT_NODE || node->type == XML_ATTRIBUTE_NODE) &&
                     node->ns != nullptr && node->ns->href != nullptr;
  for (const LeftOutSchema& entry : left_out) {
    const std::string& uri = *entry.hint.namespaceURI;
    if (named && uri == reinterpret_cast<const char*>(node->ns->href)) return &entry;
    if (error.message.find("{" + uri + "}") != std::string::npos) return &entry;
  }
  return nullptr;
}

SharedSchema AssembleSchema(const xmlNode* root, const std::string& base_url,
                            const ValidationOptions& options, std::vector<LeftOutSchema>& left_out,
                            ValidationResult& result) {
  std::vector<ResolvedSchema> set;
  if (!ResolveHints(HintsBeyondCollection(root, options), root, base_url, options, set, left_out, result))
    return nullptr;
  const SchemaCollection* collection = options.schemas;
  if (set.empty() && collection != nullptr) return collection->schema();
  if (set.empty() && !left_out.empty()) {
    ReportUnusable(CannotLoad(left_out.front()), result);
    return nullptr;
  }
  if (set.empty()) {
    ReportUnusable(kNoSchemaReason, result);
    return nullptr;
  }
  std::string failure;
  SharedSchema schema = collection != nullptr ? collection->JoinedWith(set, failure)
                                              : SchemaCache::Instance().Get(set, failure);
  if (!schema) ReportUnusable(std::move(failure), result);
  return schema;
}

com::HRESULT ValidateDocument(xmlDocPtr doc, const std::string& base_url, ValidationResult& result,
                              const ValidationOptions& options) {
  result = ValidationResult{};
  if (doc == nullptr) return com::E_POINTER;
  result.url = base_url;
  const xmlNode* root = xmlDocGetRootElement(doc);
  if (root == nullptr) {
    result.errorCode = kErrorNotWellFormed;
    result.reason = "The document has no document element to validate";
    return com::S_OK;
  }
  if (options.schemas != nullptr || !HintsBeyondCollection(root, options).empty()) {
    std::vector<LeftOutSchema> left_out;
    const SharedSchema schema = AssembleSchema(root, base_url, options, left_out, result);
    if (schema) ValidateLeavingOut(doc, schema, left_out, result);
  } else if (HasDtd(doc)) {
    ValidateAgainstDtd(doc, base_url, result);
  } else {
    result.errorCode = kErrorNoSchema;
    result.reason = kNoSchemaReason;
  }
  return com::S_OK;
}

}  // namespace xmldom::validation
