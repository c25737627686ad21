// SPDX-License-Identifier: MIT
// GeneratorError: why ostrel-xsd cannot make a binding, in one line.
#pragma once

#include <stdexcept>
#include <string>

namespace ostrel::xsd {

// Where in the schema set something was written; `file` as messages name
// it (as given on the command line, or reached from there).
struct SourceLocation {
  std::string file;
  int line = 0;
  int column = 0;
};

// `text` on one line: libxml2 puts what it stopped at (the bytes of a bad
// character, the start of an unterminated comment) on a line of its own, so
// line breaks become spaces.
inline std::string OneLine(std::string text) {
  for (char& c : text) {
    if (c == '\n' || c == '\r') c = ' ';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// "file:line:column: what" (the column and line only where known, "what"
// alone without a file), on one line whatever `what` holds: the form
// compilers use, which editors and build logs parse.
inline std::string Located(const SourceLocation& where, const std::string& what) {
  if (where.file.empty()) return OneLine(what);
  std::string text = where.file;
  if (where.line > 0) {
    text.append(1, ':').append(std::to_string(where.line));
    if (where.column > 0) text.append(1, ':').append(std::to_string(where.column));
  }
  return OneLine(text.append(": ").append(what));
}

class GeneratorError : public std::runtime_error {
 public:
  explicit GeneratorError(const std::string& what)
      : std::runtime_error(OneLine(what)), m_reason(OneLine(what)) {}
  GeneratorError(const SourceLocation& where, const std::string& what)
      : std::runtime_error(Located(where, what)), m_where(where), m_reason(OneLine(what)) {}

  const SourceLocation& Where() const noexcept { return m_where; }
  // What is wrong, without the location.
  const std::string& Reason() const noexcept { return m_reason; }

 private:
  SourceLocation m_where;
  std::string m_reason;
};

// A command line that names no generation: an unknown option, a value
// missing or malformed, a namespace the schema set does not have.
class CommandLineError : public GeneratorError {
 public:
  using GeneratorError::GeneratorError;
};

}  // namespace ostrel::xsd
