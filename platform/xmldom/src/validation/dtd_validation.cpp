#include "validation/dtd_validation.h"

#include <libxml/parser.h>
#include <libxml/valid.h>

#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/local_entity_loader.h"
#include "shared/location_resolver.h"
#include "shared/xml_chars.h"
#include "tree/xml_declaration.h"
#include "validation/validation_report.h"

namespace xmldom::validation {
namespace {

bool NamesExternalSubset(const xmlDoc* doc) noexcept {
  return doc->extSubset == nullptr && doc->intSubset != nullptr &&
         (doc->intSubset->SystemID != nullptr || doc->intSubset->ExternalID != nullptr);
}

// Lends an external DTD to the document for the guard's lifetime, so that
// xmlValidateDocument does not load (and keep) one itself.
class ScopedExternalSubset {
 public:
  ScopedExternalSubset(xmlDocPtr doc, shared::OwnedDtd dtd) noexcept : doc_(doc), dtd_(std::move(dtd)) {
    if (dtd_) doc_->extSubset = dtd_.get();
  }
  ~ScopedExternalSubset() {
    if (dtd_) doc_->extSubset = nullptr;
  }
  ScopedExternalSubset(const ScopedExternalSubset&) = delete;
  ScopedExternalSubset& operator=(const ScopedExternalSubset&) = delete;

 private:
  xmlDocPtr doc_;
  shared::OwnedDtd dtd_;
};

// Reads the external subset the document names; null with `failure` set
// when it cannot be read.
shared::OwnedDtd ReadExternalSubset(const xmlDoc* doc, const std::string& base_url, std::string& failure) {
  const std::string system_id(shared::View(doc->intSubset->SystemID));
  const shared::ResolvedLocation resolved =
      shared::ResolveLocation(system_id, base_url, shared::View(doc->intSubset->ExternalID));
  if (!resolved.ok()) {
    failure = "The DTD could not be read: " + resolved.failure;
    return nullptr;
  }
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader;
  shared::OwnedDtd dtd(xmlParseDTD(nullptr, BAD_CAST resolved.path.c_str()));
  if (!loader.first_refusal().empty()) {
    failure = "The DTD could not be read: " + loader.first_refusal();
    return nullptr;
  }
  if (!dtd) {
    failure = "The DTD '" + resolved.path + "' could not be read";
    if (errors.has_error()) failure += ": " + errors.first_error().message;
  }
  return dtd;
}

}  // namespace

bool HasDtd(const xmlDoc* doc) noexcept { return doc->intSubset != nullptr || doc->extSubset != nullptr; }

void ValidateAgainstDtd(xmlDocPtr doc, const std::string& base_url, ValidationResult& result) {
  shared::OwnedDtd external;
  if (NamesExternalSubset(doc)) {
    std::string failure;
    external = ReadExternalSubset(doc, base_url, failure);
    if (!external) return ReportUnusable(std::move(failure), result);
  }
  const ScopedExternalSubset lent(doc, std::move(external));
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader;
  const core::ScopedDeclarationHider hidden_declaration(doc);
  shared::OwnedValidContext context(xmlNewValidCtxt());
  if (!context) return ReportUnusable("Out of memory while validating", result);
  context->userData = &errors;
  context->error = &shared::ErrorCapture::OnGenericError;
  context->warning = nullptr;
  if (xmlValidateDocument(context.get(), doc) != 1)
    ReportInvalid(errors, "The document does not match its DTD", result);
}

}  // namespace xmldom::validation
