// SPDX-License-Identifier: MIT
#include "streaming/stream_validator.h"

#include <new>
#include <utility>

#include "shared/error_capture.h"

namespace xmldom::streaming {

StreamValidator::StreamValidator(const validation::SchemaCollection* schemas, bool skip_unreadable_lax,
                                 std::string base_url)
    : schemas_(schemas), skip_unreadable_lax_(skip_unreadable_lax), base_url_(std::move(base_url)) {}

// The parser context goes after the validator: the plug is taken out first,
// which gives the context its own SAX handler back.
StreamValidator::~StreamValidator() {
  if (plug_ != nullptr) xmlSchemaSAXUnplug(plug_);
}

void StreamValidator::Plug(xmlParserCtxtPtr ctxt, const xmlNode* root, xmlStructuredErrorFunc on_error,
                           void* data) {
  validation::ValidationOptions options;
  options.schemas = schemas_;
  options.skip_unreadable_lax = skip_unreadable_lax_;
  validation::ValidationResult result;
  schema_ = validation::AssembleSchema(root, base_url_, options, left_out_, result);
  if (!schema_) {
    unavailable_ = SRecordProblem{result.reason, 0, true};
    return;
  }
  context_.reset(xmlSchemaNewValidCtxt(schema_.get()));
  if (!context_) throw std::bad_alloc();
  xmlSchemaSetValidStructuredErrors(context_.get(), on_error, data);
  ctxt_ = ctxt;
  xmlSchemaValidateSetLocator(context_.get(), &StreamValidator::Locate, this);
  plug_ = xmlSchemaSAXPlug(context_.get(), &ctxt->sax, &ctxt->userData);
  if (plug_ == nullptr) throw std::bad_alloc();
}

// The validator sees SAX events, not nodes: its messages take the line from
// where the parser is.
int StreamValidator::Locate(void* self, const char** file, unsigned long* line) {
  const auto& validator = *static_cast<StreamValidator*>(self);
  const xmlParserCtxt* ctxt = validator.ctxt_;
  if (ctxt == nullptr || ctxt->input == nullptr) return -1;
  if (file != nullptr) *file = ctxt->input->filename;
  if (line != nullptr) {
    *line = static_cast<unsigned long>(validator.line_ > 0 ? validator.line_ : ctxt->input->line);
  }
  return 0;
}

SRecordProblem StreamValidator::ProblemOf(const xmlError& error) const {
  shared::ErrorCapture capture;
  shared::ErrorCapture::OnStructuredError(&capture, const_cast<xmlErrorPtr>(&error));
  const shared::CapturedError first = capture.first_error("The element does not match its schema");
  if (const validation::LeftOutSchema* cause = validation::LeftOutCause(first, left_out_)) {
    needed_left_out_ = true;
    return {validation::CannotLoad(*cause), first.line, true};
  }
  return {shared::ReasonWithPosition(first), first.line, false};
}

std::string StreamValidator::Skipped() const {
  if (needed_left_out_) return {};
  std::string pairs;
  for (const validation::LeftOutSchema& entry : left_out_) {
    if (!pairs.empty()) pairs += ' ';
    pairs += entry.hint.namespace_uri.value_or("");
    pairs += ' ';
    pairs += entry.hint.location;
  }
  return pairs;
}

}  // namespace xmldom::streaming
