// SPDX-License-Identifier: MIT
#include "streaming/stream_validator.h"

#include <new>
#include <utility>

#include "shared/error_capture.h"

namespace xmldom::streaming {

// Checks a document against a schema while the parser reads it, by placing libxml2's validator in
// front of the parser's SAX handler. Plug must run once the document element exists, since the
// schema is assembled from it; it leaves either a plugged validator or the reason there is none.
// Schemas left out during assembly are remembered, and ProblemOf uses them to tell a real mismatch
// from content that needed one of them. Once that has happened, Skipped reports nothing.
StreamValidator::StreamValidator(const validation::SchemaCollection* schemas, bool skip_unreadable_lax,
                                 std::string base_url)
    : m_schemas(schemas), m_skipUnreadableLax(skip_unreadable_lax), m_baseURL(std::move(base_url)) {}

// The parser context goes after the validator: the plug is taken out first,
// which gives the context its own SAX handler back.
StreamValidator::~StreamValidator() {
  // This runs before the members are destroyed, so the validation context still exists; the parser
  // context must still exist too. The pointer is null when nothing was plugged.
  if (m_plug != nullptr) xmlSchemaSAXUnplug(m_plug);
}

void StreamValidator::Plug(xmlParserCtxtPtr ctxt, const xmlNode* root, xmlStructuredErrorFunc on_error,
                           void* data) {
  validation::ValidationOptions options;
  options.schemas = m_schemas;
  options.skipUnreadableLax = m_skipUnreadableLax;
  validation::ValidationResult result;
  m_schema = validation::AssembleSchema(root, m_baseURL, options, m_leftOut, result);
  if (!m_schema) {
    m_unavailable = SRecordProblem{result.reason, 0, true};
    return;
  }
  m_context.reset(xmlSchemaNewValidCtxt(m_schema.get()));
  if (!m_context) throw std::bad_alloc();
  // Set before plugging, so that messages from the first validated event already reach the
  // caller's handler.
  xmlSchemaSetValidStructuredErrors(m_context.get(), on_error, data);
  m_ctxt = ctxt;
  xmlSchemaValidateSetLocator(m_context.get(), &StreamValidator::Locate, this);
  // Passes the addresses of both fields because libxml2 replaces the handler and its user data
  // with its own, which forward each event to the previous ones.
  m_plug = xmlSchemaSAXPlug(m_context.get(), &ctxt->sax, &ctxt->userData);
  if (m_plug == nullptr) throw std::bad_alloc();
}

// The validator sees SAX events, not nodes: its messages take the line from
// where the parser is.
int StreamValidator::Locate(void* self, const char** file, unsigned long* line) {
  const auto& validator = *static_cast<StreamValidator*>(self);
  const xmlParserCtxt* ctxt = validator.m_ctxt;
  // A result of -1 tells libxml2 that no position is available.
  if (ctxt == nullptr || ctxt->input == nullptr) return -1;
  if (file != nullptr) *file = ctxt->input->filename;
  if (line != nullptr) {
    *line = static_cast<unsigned long>(validator.m_line > 0 ? validator.m_line : ctxt->input->line);
  }
  return 0;
}

SRecordProblem StreamValidator::ProblemOf(const xmlError& error) const {
  shared::ErrorCapture capture;
  shared::ErrorCapture::OnStructuredError(&capture, const_cast<xmlErrorPtr>(&error));
  const shared::CapturedError first = capture.first_error("The element does not match its schema");
  if (const validation::LeftOutSchema* cause = validation::LeftOutCause(first, m_leftOut)) {
    m_neededLeftOut = true;
    return {validation::CannotLoad(*cause), first.line, true};
  }
  return {shared::ReasonWithPosition(first), first.line, false};
}

std::string StreamValidator::Skipped() const {
  if (m_neededLeftOut) return {};
  std::string pairs;
  for (const validation::LeftOutSchema& entry : m_leftOut) {
    if (!pairs.empty()) pairs += ' ';
    pairs += entry.hint.namespaceURI.value_or("");
    pairs += ' ';
    pairs += entry.hint.location;
  }
  return pairs;
}

}  // namespace xmldom::streaming
