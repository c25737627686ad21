// SPDX-License-Identifier: MIT

#include "validation/dtd_validation.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/uri.h>
#include <libxml/valid.h>
#include <libxml/xmlIO.h>

#include <functional>
#include <new>
#include <string_view>
#include <vector>

#include "shared/entity_loaders.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/location_resolver.h"
#include "shared/xml_chars.h"
#include "tree/entities.h"
#include "tree/xml_declaration.h"
#include "validation/validation_report.h"

namespace xmldom::validation {

// ---- The internal subset at load -------------------------------------------

bool HasInternalDeclarations(const xmlDoc& doc) noexcept {
  return doc.intSubset != nullptr && doc.intSubset->children != nullptr;
}

Validity ValidateAgainstInternalSubset(xmlDocPtr doc) noexcept {
  const shared::OwnedValidContext context(xmlNewValidCtxt());
  if (!context) return Validity::OutOfMemory;
  // Messages then take the thread's structured channel, which the caller routes.
  context->error = nullptr;
  context->warning = nullptr;
  context->doc = doc;
  // The steps of xmlValidateDocument after its external-subset load.
  bool valid = xmlValidateRoot(context.get(), doc) != 0;
  if (valid) {
    valid = xmlValidateElement(context.get(), doc, xmlDocGetRootElement(doc)) != 0;
    valid = xmlValidateDocumentFinal(context.get(), doc) != 0 && valid;
  }
  return valid ? Validity::Valid : Validity::Invalid;
}

// ---- The DTD a document names ----------------------------------------------

namespace {

bool NamesExternalSubset(const xmlDoc* doc) noexcept {
  return doc->extSubset == nullptr && doc->intSubset != nullptr &&
         (doc->intSubset->SystemID != nullptr || doc->intSubset->ExternalID != nullptr);
}

// Lends an external DTD to the document for the guard's lifetime, so that
// xmlValidateDocument does not load (and keep) one itself.
class ScopedExternalSubset {
 public:
  ScopedExternalSubset(xmlDocPtr doc, shared::OwnedDtd dtd) noexcept : m_doc(doc), m_dtd(std::move(dtd)) {
    if (m_dtd) m_doc->extSubset = m_dtd.get();
  }
  ~ScopedExternalSubset() {
    if (m_dtd) m_doc->extSubset = nullptr;
  }
  ScopedExternalSubset(const ScopedExternalSubset&) = delete;
  ScopedExternalSubset& operator=(const ScopedExternalSubset&) = delete;

 private:
  xmlDocPtr m_doc;
  shared::OwnedDtd m_dtd;
};

// Parses a DTD with only local files read; null with `failure` set when a
// location is refused or the DTD does not parse.
shared::OwnedDtd ParseLocally(const std::function<xmlDtdPtr()>& parse, const std::string& what,
                              std::string& failure) {
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader;
  shared::OwnedDtd dtd(parse());
  if (!loader.first_refusal().empty()) {
    failure = "The DTD could not be read: " + loader.first_refusal();
    return nullptr;
  }
  if (!dtd) {
    failure = "The DTD " + what + " could not be read";
    if (errors.has_error()) failure += ": " + errors.first_error().message;
  }
  return dtd;
}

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
  return ParseLocally([&] { return xmlParseDTD(nullptr, BAD_CAST resolved.path.c_str()); },
                      "'" + resolved.path + "'", failure);
}

// The external parameter entities the internal subset refers to, in the
// order of the references (the parser read none of them).
std::vector<const xmlEntity*> ExternalParameterEntities(const xmlDoc* doc) {
  std::vector<const xmlEntity*> entities;
  if (doc->intSubset == nullptr) return entities;
  for (const xmlNode* node = doc->intSubset->children; node != nullptr; node = node->next) {
    if (!tree::IsParameterEntityReference(node)) continue;
    const std::string name(tree::ReferencedParameterEntity(node));
    const xmlEntity* entity = xmlGetParameterEntity(const_cast<xmlDocPtr>(doc), BAD_CAST name.c_str());
    if (entity != nullptr && entity->etype == XML_EXTERNAL_PARAMETER_ENTITY) entities.push_back(entity);
  }
  return entities;
}

// `<!ENTITY % name SYSTEM "path">%name;`: the text that reads a local file
// where a DTD refers to it.
bool AppendReference(std::string_view name, const shared::ResolvedLocation& resolved, std::string& text) {
  shared::XmlMallocated<xmlChar> uri(xmlPathToURI(BAD_CAST resolved.path.c_str()));
  if (!uri) return false;
  text.append("<!ENTITY % ").append(name).append(" SYSTEM \"").append(shared::View(uri.get()));
  text.append("\">%").append(name).append(";\n");
  return true;
}

// The declarations of the document's external parameter entities, then of
// its external subset, as one DTD read from local files only: in the order
// a validating parser reads them.
shared::OwnedDtd ReadExternalDeclarations(const xmlDoc* doc, const std::vector<const xmlEntity*>& entities,
                                          const std::string& base_url, std::string& failure) {
  std::string text;
  for (const xmlEntity* entity : entities) {
    const std::string name(shared::View(entity->name));
    const shared::ResolvedLocation resolved =
        shared::ResolveLocation(shared::View(entity->SystemID), base_url, shared::View(entity->ExternalID));
    if (!resolved.ok()) {
      failure =
          "The DTD could not be read: the parameter entity '%" + name + "' refers to " + resolved.failure;
      return nullptr;
    }
    if (!AppendReference(name, resolved, text)) throw std::bad_alloc();
  }
  if (NamesExternalSubset(doc)) {
    const shared::ResolvedLocation resolved = shared::ResolveLocation(
        shared::View(doc->intSubset->SystemID), base_url, shared::View(doc->intSubset->ExternalID));
    if (!resolved.ok()) {
      failure = "The DTD could not be read: " + resolved.failure;
      return nullptr;
    }
    if (!AppendReference("ostrel.external-subset", resolved, text)) throw std::bad_alloc();
  }
  return ParseLocally(
      [&] {
        xmlParserInputBufferPtr input =
            xmlParserInputBufferCreateMem(text.data(), static_cast<int>(text.size()), XML_CHAR_ENCODING_UTF8);
        return input != nullptr ? xmlIOParseDTD(nullptr, input, XML_CHAR_ENCODING_UTF8) : nullptr;
      },
      "of the document's parameter entities", failure);
}

// What xmlValidateDocument is to read besides the internal subset: nothing,
// the external subset, or that and the external parameter entities.
bool ReadLentDtd(const xmlDoc* doc, const std::string& base_url, shared::OwnedDtd& dtd,
                 std::string& failure) {
  const std::vector<const xmlEntity*> entities = ExternalParameterEntities(doc);
  if (!entities.empty()) {
    dtd = ReadExternalDeclarations(doc, entities, base_url, failure);
  } else if (NamesExternalSubset(doc)) {
    dtd = ReadExternalSubset(doc, base_url, failure);
  } else {
    return true;
  }
  return dtd != nullptr;
}

}  // namespace

bool HasDtd(const xmlDoc* doc) noexcept { return doc->intSubset != nullptr || doc->extSubset != nullptr; }

void ValidateAgainstDtd(xmlDocPtr doc, const std::string& base_url, ValidationResult& result) {
  shared::OwnedDtd external;
  if (std::string failure; !ReadLentDtd(doc, base_url, external, failure)) {
    return ReportUnusable(std::move(failure), result);
  }
  const ScopedExternalSubset lent(doc, std::move(external));
  shared::ErrorCapture errors;
  const shared::ScopedErrorRoute redirect(errors);
  const shared::ScopedLocalEntityLoader loader;
  const tree::ScopedDeclarationHider hidden_declaration(doc);
  shared::OwnedValidContext context(xmlNewValidCtxt());
  if (!context) return ReportUnusable("Out of memory while validating", result);
  context->userData = &errors;
  context->error = &shared::ErrorCapture::OnGenericError;
  context->warning = nullptr;
  if (xmlValidateDocument(context.get(), doc) != 1)
    ReportInvalid(errors, "The document does not match its DTD", result);
}

}  // namespace xmldom::validation
