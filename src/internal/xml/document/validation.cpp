// SPDX-License-Identifier: MIT
// CDoc::Validate and CDoc::CheckValidity: finalize the root, let the document
// class give the document its schemas (or refuse it), then check the whole
// document against them and the schemas its root element names.
#include <sstream>

#include "ostrel/xml/doc.h"
#include "internal/xml/document/parsing.h"
#include "internal/xml/dom/call.h"
#include "internal/xml/dom/strings.h"
#include "internal/xml/errors/dom_error.h"
#include "internal/xml/errors/throw_xml.h"
#include "internal/xmldom/schema_validation.h"

namespace ostrel {
namespace {

using xmldom::IXMLDOMDocument2;
using xmldom::IXMLDOMParseError;
using EOutcome = CValidationResult::EOutcome;

// The document's validation with outcomes, a borrowed pointer (see
// internal/xmldom/schema_validation.h); raises E_NOINTERFACE for a document of
// another DOM implementation.
xmldom::ISchemaValidation& SchemaValidationOf(const xmldom::IXMLDOMDocument2Ptr& document) {
  void* validation = nullptr;
  const com::HRESULT hr = dom::Require(document)->QueryInterface(xmldom::kSchemaValidationIid, &validation);
  if (com::FAILED(hr)) errors::RaiseDomError(hr, document.get(), IXMLDOMDocument2::iid);
  return *static_cast<xmldom::ISchemaValidation*>(validation);
}

EOutcome OutcomeOf(xmldom::ValidationOutcome outcome) {
  switch (outcome) {
    case xmldom::ValidationOutcome::Valid:
      return EOutcome::Valid;
    case xmldom::ValidationOutcome::Invalid:
      return EOutcome::Invalid;
    case xmldom::ValidationOutcome::SchemaUnavailable:
      break;
  }
  return EOutcome::SchemaUnavailable;
}

// "namespace location" pairs separated by white space, as xsi:schemaLocation
// writes them.
std::vector<CValidationResult::SSkippedSchema> SkippedSchemas(const std::string& pairs) {
  std::vector<CValidationResult::SSkippedSchema> skipped;
  std::istringstream words(pairs);
  CValidationResult::SSkippedSchema schema;
  while (words >> schema.namespaceURI >> schema.location) skipped.push_back(schema);
  return skipped;
}

}  // namespace

std::optional<std::string> CDoc::OnValidateRoot(CNode& /*root*/) { return std::nullopt; }

void CDoc::Validate(CNode& node) {
  FinalizeRoot(node);
  if (const std::optional<std::string> refusal = OnValidateRoot(node)) errors::ThrowXml(*refusal);
  const xmldom::IXMLDOMParseErrorPtr error = dom::Get(node.m_spOwnerDoc, &IXMLDOMDocument2::validate);
  if (dom::Get(error, &IXMLDOMParseError::get_errorCode) == 0) return;
  errors::ThrowXml(document::ReasonOf(error));
}

CValidationResult CDoc::CheckValidity(CNode& node, EUnreadableSchemas unreadable) {
  FinalizeRoot(node);
  if (std::optional<std::string> refusal = OnValidateRoot(node)) {
    return {EOutcome::Invalid, std::move(*refusal), {}};
  }
  xmldom::ISchemaValidation& validation = SchemaValidationOf(node.m_spOwnerDoc);
  xmldom::IXMLDOMParseErrorPtr error;
  xmldom::ValidationOutcome outcome = xmldom::ValidationOutcome::Valid;
  com::BString skipped;
  const com::HRESULT hr = validation.validateReporting(unreadable == EUnreadableSchemas::SkipWhereLax,
                                                       error.Receive(), &outcome, &skipped);
  if (com::FAILED(hr)) errors::RaiseDomError(hr, node.m_spOwnerDoc.get(), IXMLDOMDocument2::iid);
  CValidationResult result;
  result.outcome = OutcomeOf(outcome);
  if (result.outcome != EOutcome::Valid) result.reason = document::ReasonOf(error);
  result.skippedSchemas = SkippedSchemas(dom::Narrow(skipped));
  return result;
}

}  // namespace ostrel
