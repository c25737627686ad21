// SPDX-License-Identifier: MIT
// GeneratorError: why ostrel-xsd cannot make a binding, in one line.
#pragma once

#include <stdexcept>
#include <string>

namespace ostrel::xsd {

// Where in the schema set something was written.
struct SourceLocation {
  std::string file;
  int line = 0;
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

// "file:line: what" (or "file: what" without a line, or "what" alone), on
// one line whatever `what` holds.
inline std::string Located(const SourceLocation& where, const std::string& what) {
  if (where.file.empty()) return OneLine(what);
  std::string text = where.file;
  if (where.line > 0) text.append(1, ':').append(std::to_string(where.line));
  return OneLine(text.append(": ").append(what));
}

class GeneratorError : public std::runtime_error {
 public:
  explicit GeneratorError(const std::string& what) : std::runtime_error(OneLine(what)) {}
  GeneratorError(const SourceLocation& where, const std::string& what)
      : std::runtime_error(Located(where, what)) {}
};

}  // namespace ostrel::xsd
