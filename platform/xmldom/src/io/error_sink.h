// Collects libxml2's messages during one parse or save instead of letting them
// reach standard error, and keeps the first error with where it happened.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <string>

namespace xmldom::io {

struct FirstError {
  std::string message;      // libxml2's words, trailing newline removed
  std::string source_line;  // the input line the error is on, when known
  int line = 0;
  int column = 0;
  int offset = 0;  // characters consumed before the error, when known
};

class ErrorSink {
 public:
  // Sends the parser context's own messages here (through ctxt->_private, as
  // libxml2 hands the handler the context itself).
  void Attach(xmlParserCtxtPtr ctxt) noexcept;

  // Structured and generic handlers with libxml2's signatures; `self` is the sink.
  static void OnStructuredError(void* self, xmlErrorPtr error) noexcept;
  static void OnGenericError(void* self, const char* format, ...) noexcept
      __attribute__((format(printf, 2, 3)));

  bool has_error() const noexcept { return has_error_ || !generic_text_.empty(); }
  bool out_of_memory() const noexcept { return out_of_memory_; }
  // The first error; failing that the generic text; failing that `fallback`.
  FirstError first_error(const char* fallback) const;

 private:
  static void OnParserError(void* parser_context, xmlErrorPtr error) noexcept;
  void Add(const xmlError& error, const xmlParserCtxt* parser) noexcept;

  bool has_error_ = false;
  bool out_of_memory_ = false;
  FirstError first_;
  std::string generic_text_;
};

// Sends the thread's structured and generic error channels to a sink while
// alive and restores the previous handlers afterwards, so messages raised
// without a parser context (I/O, encoding, validation) are captured too.
class ScopedErrorRoute {
 public:
  explicit ScopedErrorRoute(ErrorSink& sink) noexcept;
  ~ScopedErrorRoute();
  ScopedErrorRoute(const ScopedErrorRoute&) = delete;
  ScopedErrorRoute& operator=(const ScopedErrorRoute&) = delete;

 private:
  xmlStructuredErrorFunc previous_structured_;
  void* previous_structured_context_;
  xmlGenericErrorFunc previous_generic_;
  void* previous_generic_context_;
};

// "message (line L, column C)", with as much position as is known.
std::string ReasonWithPosition(const FirstError& error);

}  // namespace xmldom::io
