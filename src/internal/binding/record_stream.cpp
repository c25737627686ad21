// SPDX-License-Identifier: MIT
#include "ostrel/binding/record_stream.h"

#include <sstream>

#include "internal/binding/com_check.h"
#include "internal/binding/dom_access.h"
#include "ostrel/binding/document_root.h"
#include "ostrel/binding/text_encoding.h"
#include "ostrel/com/error_info.h"

namespace ostrel::binding::detail {
namespace {

// The description of the failed call, in the process code page.
std::string LastFailure() {
  com::ComPtr<com::IErrorInfo> info;
  // Any result but S_OK counts as no reason, S_FALSE included, although it is a success code. A
  // null object is ruled out too, because the next call goes through it.
  if (com::GetErrorInfo(info.Receive()) != com::S_OK || !info) return "the DOM service gave no reason";
  com::BString description;
  info->GetDescription(&description);
  return dom::Narrow(description);
}

// Valid leaves the switch instead of returning, so the last line serves it and also a value that
// matches none of the enumerators.
CValidationResult::EOutcome OutcomeOf(xmldom::ERecordValidity validity) {
  switch (validity) {
    case xmldom::ERecordValidity::Invalid:
      return CValidationResult::EOutcome::Invalid;
    case xmldom::ERecordValidity::SchemaUnavailable:
      return CValidationResult::EOutcome::SchemaUnavailable;
    case xmldom::ERecordValidity::Valid:
      break;
  }
  return CValidationResult::EOutcome::Valid;
}

// The words alternate between namespace and location: "urn:a a.xsd urn:b b.xsd" gives two entries.
// The loop condition needs both words, so an unpaired last word adds no entry.
std::vector<CValidationResult::SSkippedSchema> SkippedOf(const std::string& pairs) {
  std::vector<CValidationResult::SSkippedSchema> skipped;
  std::istringstream words(pairs);
  CValidationResult::SSkippedSchema schema;
  while (words >> schema.namespaceURI >> schema.location) {
    schema.namespaceURI = text::NarrowFromUtf8(schema.namespaceURI);
    schema.location = text::NarrowFromUtf8(schema.location);
    skipped.push_back(schema);
  }
  return skipped;
}

}  // namespace

CRecordStreamBase::CRecordStreamBase(const CTypedDoc& doc, const std::string& location,
                                     std::vector<xmldom::CRecordPath> paths, const SStreamOptions& options)
    : m_sLocation(location), m_options(options), m_pInfo(&doc.Info()) {
  xmldom::SRecordStreamSettings settings;
  settings.paths = std::move(paths);
  if (options.validation != EStreamValidation::None) {
    // The settings carry a raw pointer, so this member holds the reference to the schema set for
    // as long as the stream object lives.
    m_spSchemas = doc.Schemas();
    settings.validate = true;
    settings.schemas = m_spSchemas.get();
    settings.skipUnreadableLax = options.unreadable == EUnreadableSchemas::SkipWhereLax;
  }
  if (com::FAILED(xmldom::CreateRecordStream(text::Utf8FromNarrow(location), settings, m_spStream.Receive())))
    RaiseReadFailure();
}

// Reads the error information of the call that has just failed, so it must run before another call
// to the DOM service can replace that information.
void CRecordStreamBase::RaiseReadFailure() const {
  throw CXmlException(0, "Failed to load " + m_sLocation + ": " + LastFailure());
}

EStep CRecordStreamBase::StepEvent() {
  // The container of a Leave step is popped at the start of the following step, not during the
  // Leave. Until then ContainerNode still returns it: after leaving a container at depth 1 the
  // list has two entries, and the next call cuts it to one.
  if (m_bLeft) {
    m_containers.pop_back();
    m_bLeft = false;
  }
  xmldom::ERecordEvent event = xmldom::ERecordEvent::End;
  if (com::FAILED(m_spStream->next(&event))) RaiseReadFailure();
  std::int32_t depth = 0;
  std::int32_t path = -1;
  RaiseIfFailed(m_spStream->get_depth(&depth), m_spStream);
  RaiseIfFailed(m_spStream->get_path(&path), m_spStream);
  RaiseIfFailed(m_spStream->get_line(&m_nLine), m_spStream);
  m_nDepth = depth;
  m_nPath = path;
  // The cast relies on EStep and ERecordEvent having the same numeric values, so a change to one
  // enumeration must be made in the other.
  m_eStep = static_cast<EStep>(event);
  if (event == xmldom::ERecordEvent::Enter) {
    xmldom::IXMLDOMNodePtr element;
    RaiseIfFailed(m_spStream->get_element(element.Receive()), m_spStream);
    // The root is checked before it joins the open containers, so a document with the wrong root
    // throws with the list still empty.
    if (depth == 0) CheckRoot(element);
    m_containers.push_back(std::move(element));
  }
  m_bLeft = event == xmldom::ERecordEvent::Leave;
  // Runs last, because it may throw in Stop mode: step, depth, path, line and containers already
  // describe the current event by then.
  ApplyValidation();
  return m_eStep;
}

// The names are compared on the context document, which is why the root argument goes unused.
void CRecordStreamBase::CheckRoot(const xmldom::IXMLDOMNodePtr& /*root*/) const {
  if (std::optional<std::string> mismatch =
          RootMismatch(ContextDocument(), m_pInfo->namespaceURI, m_pInfo->localName, m_sLocation)) {
    throw CXmlException(0, *mismatch);
  }
}

void CRecordStreamBase::ApplyValidation() {
  // Clears the previous step's problem, so m_problem speaks of the current step alone.
  m_problem.reset();
  if (m_options.validation == EStreamValidation::None) return;
  xmldom::SRecordProblem problem;
  const com::HRESULT found = m_spStream->get_problem(&problem);
  RaiseIfFailed(found, m_spStream);
  // A success code other than S_OK means this step has no problem to report.
  if (found != com::S_OK) return;
  m_problem = CStreamProblem{text::NarrowFromUtf8(problem.reason), problem.line, problem.schemaUnavailable};
  // The first problem stays for the whole stream, and Validity takes its reason from it. It is
  // stored before the Stop branch throws, so the reason is still there afterwards.
  if (!m_firstProblem) m_firstProblem = m_problem;
  if (m_options.validation == EStreamValidation::Stop) {
    throw CXmlException(0, (problem.schemaUnavailable ? "Cannot validate " : "Invalid document ") +
                               m_sLocation + ": " + m_problem->reason);
  }
}

CValidationResult CRecordStreamBase::Validity() const {
  xmldom::ERecordValidity validity = xmldom::ERecordValidity::Valid;
  std::string skipped;
  RaiseIfFailed(m_spStream->get_validity(&validity, &skipped), m_spStream);
  CValidationResult result;
  result.outcome = OutcomeOf(validity);
  result.skippedSchemas = SkippedOf(skipped);
  // The outcome is the stream's own verdict, while the text comes from the first problem seen
  // while stepping. Without such a problem the reason stays as the result was constructed.
  if (result.outcome != CValidationResult::EOutcome::Valid && m_firstProblem)
    result.reason = m_firstProblem->reason;
  return result;
}

xmldom::IXMLDOMDocument2Ptr CRecordStreamBase::RecordDocument() const {
  xmldom::IXMLDOMDocument2Ptr record;
  RaiseIfFailed(m_spStream->get_record(record.Receive()), m_spStream);
  return record;
}

xmldom::IXMLDOMDocument2Ptr CRecordStreamBase::ContextDocument() const {
  xmldom::IXMLDOMDocument2Ptr context;
  RaiseIfFailed(m_spStream->get_context(context.Receive()), m_spStream);
  return context;
}

xmldom::IXMLDOMNodePtr CRecordStreamBase::ContainerNode(std::size_t depth) const {
  // Depth 0 is the root. With two containers open, depths 0 and 1 are valid and 2 throws.
  if (depth >= m_containers.size()) {
    throw CXmlException(0, "No container is open at depth " + std::to_string(depth) + " of " + m_sLocation);
  }
  return m_containers[depth];
}

}  // namespace ostrel::binding::detail
