// Collects libxml2's messages for one call instead of letting them reach stderr.
#pragma once

#include <libxml/xmlerror.h>

#include <string>

namespace xmldom::query {

// The first error reported during a call, with libxml2's own words.
struct CapturedError {
  std::string message;     // trailing newline removed
  std::string expression;  // XPath: the expression being compiled, when known
  std::string file;
  int position = 0;  // XPath: offset in the expression
  int line = 0;
  int column = 0;
  const void* node = nullptr;  // the node the error is about, when known
};

class ErrorCollector {
 public:
  // Handlers with libxml2's signatures; `self` is the collector.
  static void OnStructuredError(void* self, xmlErrorPtr error);
  static void OnGenericError(void* self, const char* format, ...) __attribute__((format(printf, 2, 3)));

  bool has_error() const noexcept { return has_error_ || !generic_text_.empty(); }
  // The first structured error, or failing that the generic text as its message.
  CapturedError first_error() const;
  // Every message, structured and generic, in the order they came (libxslt
  // reports one failure in several pieces through both channels).
  std::string transcript() const;
  void Clear();

 private:
  void Add(const xmlError& error);

  bool has_error_ = false;
  CapturedError first_;
  std::string generic_text_;
  std::string transcript_;
};

// Sends libxml2's thread-wide structured and generic error channels to a
// collector for the lifetime of the guard, and restores the previous handlers.
// Used around our own calls only, so a host's handlers stay in force otherwise.
class ScopedErrorRedirect {
 public:
  explicit ScopedErrorRedirect(ErrorCollector& collector) noexcept;
  ~ScopedErrorRedirect();
  ScopedErrorRedirect(const ScopedErrorRedirect&) = delete;
  ScopedErrorRedirect& operator=(const ScopedErrorRedirect&) = delete;

 private:
  xmlStructuredErrorFunc previous_structured_;
  void* previous_structured_context_;
  xmlGenericErrorFunc previous_generic_;
  void* previous_generic_context_;
};

}  // namespace xmldom::query
