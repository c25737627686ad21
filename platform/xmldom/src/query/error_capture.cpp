/*
 * Gathers what libxml2 reports while a guard is alive. The guard saves the current handlers and
 * installs two static callbacks with the collector as their context; these bring structured errors
 * and printf-style generic text back to that object. The first structured error is kept in detail,
 * while both channels also add to one running transcript. The collector must outlive the guard,
 * and nested guards must end in reverse order, since each restores what it found.
 */
#include "query/error_capture.h"

#include <libxml/globals.h>

#include <cstdarg>
#include <cstdio>

namespace xmldom::query {
namespace {

std::string WithoutTrailingNewlines(const char* text) {
  std::string result = text != nullptr ? text : "";
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result;
}

std::string Formatted(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up an argument list, so it works on a copy and leaves args for the second pass.
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size <= 0) return {};
  // The extra byte is for the terminator vsnprintf writes: "abc" measures 3, needs a buffer of 4
  // and is cut back to 3.
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

}  // namespace

void ErrorCollector::OnStructuredError(void* self, xmlErrorPtr error) {
  if (self != nullptr && error != nullptr) static_cast<ErrorCollector*>(self)->Add(*error);
}

void ErrorCollector::OnGenericError(void* self, const char* format, ...) {
  if (self == nullptr || format == nullptr) return;
  va_list args;
  va_start(args, format);
  auto& collector = *static_cast<ErrorCollector*>(self);
  const std::string text = Formatted(format, args);
  // Pieces are joined exactly as they come, since one message may be spread over several calls;
  // newlines are trimmed only on reading.
  collector.generic_text_ += text;
  collector.transcript_ += text;
  va_end(args);
}

void ErrorCollector::Add(const xmlError& error) {
  // Warnings are dropped here, so they neither count as an error nor show in the transcript.
  if (error.level < XML_ERR_ERROR) return;
  // Added before the early return below, so that later errors still reach the transcript.
  transcript_ += WithoutTrailingNewlines(error.message) + '\n';
  if (has_error_) return;
  has_error_ = true;
  first_.message = WithoutTrailingNewlines(error.message);
  // Only XPath errors carry the expression in str1; other domains use that field for other
  // details.
  first_.expression = error.domain == XML_FROM_XPATH && error.str1 != nullptr ? error.str1 : "";
  first_.file = error.file != nullptr ? error.file : "";
  first_.position = error.int1;
  first_.line = error.line;
  first_.column = error.int2;
  first_.node = error.node;
}

CapturedError ErrorCollector::first_error() const {
  if (has_error_) return first_;
  CapturedError generic;
  generic.message = WithoutTrailingNewlines(generic_text_.c_str());
  return generic;
}

std::string ErrorCollector::transcript() const { return WithoutTrailingNewlines(transcript_.c_str()); }

void ErrorCollector::Clear() {
  has_error_ = false;
  first_ = CapturedError{};
  generic_text_.clear();
  transcript_.clear();
}

ScopedErrorRedirect::ScopedErrorRedirect(ErrorCollector& collector) noexcept
    : previous_structured_(xmlStructuredError),
      previous_structured_context_(xmlStructuredErrorContext),
      previous_generic_(xmlGenericError),
      previous_generic_context_(xmlGenericErrorContext) {
  // The initialisers above have already saved the old handlers, which these two calls overwrite.
  xmlSetStructuredErrorFunc(&collector, &ErrorCollector::OnStructuredError);
  xmlSetGenericErrorFunc(&collector, &ErrorCollector::OnGenericError);
}

ScopedErrorRedirect::~ScopedErrorRedirect() {
  xmlSetStructuredErrorFunc(previous_structured_context_, previous_structured_);
  xmlSetGenericErrorFunc(previous_generic_context_, previous_generic_);
}

}  // namespace xmldom::query
