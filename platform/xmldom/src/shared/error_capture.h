// SPDX-License-Identifier: MIT
// Collects libxml2's (and libxslt's) messages during one call of ours instead
// of letting them reach standard error, and keeps the first error with where
// it happened.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <cstdarg>
#include <string>

namespace xmldom::shared {

// The first error reported, in libxml2's own words.
struct CapturedError {
  std::string message;      // trailing newline removed
  std::string sourceLine;   // parsing: the input line the error is on, when known
  std::string expression;   // XPath: the expression being compiled, when known
  std::string file;
  int line = 0;
  int column = 0;
  int offset = 0;              // parsing: characters consumed before the error, when known
  int position = 0;            // XPath: offset in the expression
  const void* node = nullptr;  // the node the error is about, when known
};

class ErrorCapture {
 public:
  // Sends a parser context's own messages here too (through ctxt->_private,
  // as libxml2 hands that handler the context itself), with the input line
  // and offset of the error.
  void Attach(xmlParserCtxtPtr ctxt) noexcept;

  // Structured and generic handlers with libxml2's signatures; `self` is the capture.
  static void OnStructuredError(void* self, xmlErrorPtr error) noexcept;
  static void OnGenericError(void* self, const char* format, ...) noexcept
      __attribute__((format(printf, 2, 3)));

  // A generic message, as the generic handlers receive it.
  void AddGeneric(const char* format, va_list args) noexcept;

  bool has_error() const noexcept { return m_hasError || !m_genericText.empty(); }
  // An allocation failed while reporting, or libxml2 reported running out.
  bool out_of_memory() const noexcept { return m_outOfMemory; }
  // The first error; failing that the generic text; failing that `fallback`.
  CapturedError first_error(const char* fallback = "") const;
  // Every message, structured and generic, in the order they came (libxslt
  // reports one failure in several pieces through both channels).
  std::string transcript() const;
  void Clear() noexcept;

 private:
  static void OnParserError(void* parser_context, xmlErrorPtr error) noexcept;
  void Add(const xmlError& error, const xmlParserCtxt* parser) noexcept;

  bool m_hasError = false;
  bool m_outOfMemory = false;
  CapturedError m_first;
  std::string m_genericText;
  std::string m_transcript;
};

// Sends the thread's structured and generic error channels to a capture
// while alive and restores the previous handlers afterwards, so messages
// raised without a parser context (I/O, encoding, validation, XPath) are
// captured too and a host's handlers stay in force outside our calls.
class ScopedErrorRoute {
 public:
  explicit ScopedErrorRoute(ErrorCapture& capture) noexcept;
  ~ScopedErrorRoute();
  ScopedErrorRoute(const ScopedErrorRoute&) = delete;
  ScopedErrorRoute& operator=(const ScopedErrorRoute&) = delete;

 private:
  xmlStructuredErrorFunc m_previousStructured;
  void* m_previousStructuredContext;
  xmlGenericErrorFunc m_previousGeneric;
  void* m_previousGenericContext;
};

// printf-style formatting into a string; empty when the format fails.
std::string FormattedMessage(const char* format, va_list args);

// "message (line L, column C)", with as much position as is known.
std::string ReasonWithPosition(const CapturedError& error);

}  // namespace xmldom::shared
