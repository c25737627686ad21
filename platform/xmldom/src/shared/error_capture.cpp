// SPDX-License-Identifier: MIT
#include "shared/error_capture.h"

#include <libxml/globals.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string_view>

namespace xmldom::shared {
namespace {

// Longest source line kept for the parse-error object; a minified document is
// a single line and would otherwise be copied whole.
constexpr std::size_t kMaxSourceLine = 4096;

std::string WithoutTrailingNewlines(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

// Cuts at a character boundary so the result stays valid UTF-8.
std::string_view TruncatedUtf8(std::string_view text, std::size_t max) {
  if (text.size() <= max) return text;
  // text[end] is the first byte left out. If it is a continuation byte, the cut falls inside a
  // character, so end moves back to that character's lead byte: with max 4096 and a three-byte
  // character starting at byte 4095, 4095 bytes are kept.
  std::size_t end = max;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// The line around the parser's current position, from its decoded input.
std::string CurrentSourceLine(const xmlParserInput& input) {
  if (input.base == nullptr || input.cur == nullptr || input.end == nullptr) return {};
  const auto* base = reinterpret_cast<const char*>(input.base);
  const auto* end = reinterpret_cast<const char*>(input.end);
  const auto* cur = std::min(reinterpret_cast<const char*>(input.cur), end);
  // At an end-of-line the error belongs to the line just finished.
  const char* anchor = (cur > base && (cur == end || *cur == '\n')) ? cur - 1 : cur;
  // With "ab\ncd" and cur on the newline, anchor is 'b', start walks back to 'a' and stop finds
  // the newline, giving "ab". Without the step back, start would still be right only by way of the
  // newline itself, and at the end of the input anchor would point past the last byte.
  const char* start = anchor;
  while (start > base && start[-1] != '\n') --start;
  const char* stop = std::find(anchor, end, '\n');
  std::string_view line(start, static_cast<std::size_t>(stop - start));
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return std::string(TruncatedUtf8(line, kMaxSourceLine));
}

int ConsumedOffset(const xmlParserInput& input) {
  if (input.base == nullptr || input.cur == nullptr) return 0;
  // consumed counts what libxml2 has already dropped from the front of its buffer, so 4000
  // consumed with cur 96 bytes past base gives 4096.
  const auto total = input.consumed + static_cast<unsigned long>(input.cur - input.base);
  return static_cast<int>(std::min<unsigned long>(total, static_cast<unsigned long>(INT32_MAX)));
}

std::string Text(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

std::string FormattedMessage(const char* format, va_list args) {
  va_list copy;
  // Measuring uses up the argument list it is given, so it works on a copy and leaves args for the
  // second pass.
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, args);
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// The context keeps a bare pointer, so the capture must outlive any parsing done with it, and
// nothing else may use _private meanwhile.
void ErrorCapture::Attach(xmlParserCtxtPtr ctxt) noexcept {
  ctxt->_private = this;
  ctxt->sax->serror = &ErrorCapture::OnParserError;
}

void ErrorCapture::OnParserError(void* parser_context, xmlErrorPtr error) noexcept {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(parser_context);
  if (ctxt == nullptr || ctxt->_private == nullptr || error == nullptr) return;
  static_cast<ErrorCapture*>(ctxt->_private)->Add(*error, ctxt);
}

// No parser context is at hand here, so the source line stays empty and the offset 0.
void ErrorCapture::OnStructuredError(void* self, xmlErrorPtr error) noexcept {
  if (self != nullptr && error != nullptr) static_cast<ErrorCapture*>(self)->Add(*error, nullptr);
}

void ErrorCapture::OnGenericError(void* self, const char* format, ...) noexcept {
  if (self == nullptr) return;
  va_list args;
  va_start(args, format);
  static_cast<ErrorCapture*>(self)->AddGeneric(format, args);
  va_end(args);
}

void ErrorCapture::AddGeneric(const char* format, va_list args) noexcept {
  if (format == nullptr) return;
  try {
    // No newline is added, so a message that arrives in pieces joins up again.
    const std::string text = FormattedMessage(format, args);
    m_genericText += text;
    m_transcript += text;
  } catch (const std::bad_alloc&) {
    m_outOfMemory = true;
  }
}

void ErrorCapture::Add(const xmlError& error, const xmlParserCtxt* parser) noexcept {
  // Checked before the level filter, so running out of memory is noted whatever level it is
  // reported at.
  if (error.code == XML_ERR_NO_MEMORY) m_outOfMemory = true;
  if (error.level < XML_ERR_ERROR) return;
  try {
    m_transcript += WithoutTrailingNewlines(Text(error.message)) + '\n';
    if (m_hasError) return;
    // Set before the copies: if one of them runs out of memory, has_error() still holds and a
    // later error cannot mix its fields into this one.
    m_hasError = true;
    m_first.message = WithoutTrailingNewlines(Text(error.message));
    m_first.expression = error.domain == XML_FROM_XPATH ? Text(error.str1) : "";
    m_first.file = Text(error.file);
    m_first.line = error.line;
    m_first.column = error.int2;
    m_first.position = error.int1;
    // Borrowed from the document; it dangles once the node is freed.
    m_first.node = error.node;
    if (parser != nullptr && parser->input != nullptr) {
      m_first.sourceLine = CurrentSourceLine(*parser->input);
      m_first.offset = ConsumedOffset(*parser->input);
    }
  } catch (const std::bad_alloc&) {
    m_outOfMemory = true;
  }
}

// A structured error wins even when generic text came earlier. The other two cases fill in only
// the message, leaving line, column and node unset.
CapturedError ErrorCapture::first_error(const char* fallback) const {
  if (m_hasError) return m_first;
  CapturedError error;
  error.message = WithoutTrailingNewlines(m_genericText.empty() ? Text(fallback) : m_genericText);
  return error;
}

std::string ErrorCapture::transcript() const { return WithoutTrailingNewlines(m_transcript); }

void ErrorCapture::Clear() noexcept {
  m_hasError = false;
  m_outOfMemory = false;
  m_first = CapturedError{};
  m_genericText.clear();
  m_transcript.clear();
}

// The initialisers save the current handlers before the body replaces them. Nested routes must end
// in reverse order, or an outer capture's handlers would be put back too late.
ScopedErrorRoute::ScopedErrorRoute(ErrorCapture& capture) noexcept
    : m_previousStructured(xmlStructuredError),
      m_previousStructuredContext(xmlStructuredErrorContext),
      m_previousGeneric(xmlGenericError),
      m_previousGenericContext(xmlGenericErrorContext) {
  xmlSetStructuredErrorFunc(&capture, &ErrorCapture::OnStructuredError);
  xmlSetGenericErrorFunc(&capture, &ErrorCapture::OnGenericError);
}

ScopedErrorRoute::~ScopedErrorRoute() {
  xmlSetStructuredErrorFunc(m_previousStructuredContext, m_previousStructured);
  xmlSetGenericErrorFunc(m_previousGenericContext, m_previousGeneric);
}

std::string ReasonWithPosition(const CapturedError& error) {
  if (error.line <= 0) return error.message;
  std::string position = " (line " + std::to_string(error.line);
  if (error.column > 0) position += ", column " + std::to_string(error.column);
  return error.message + position + ")";
}

}  // namespace xmldom::shared
