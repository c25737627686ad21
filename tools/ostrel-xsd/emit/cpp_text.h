// SPDX-License-Identifier: MIT
// Pieces of C++ text: literals, comments, lines.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::xsd {

// A string literal holding `utf8`: ASCII as is (quotes and backslashes
// escaped), every other byte as an octal escape, so generated sources are
// ASCII whatever the schema's names and values hold.
std::string Literal(std::string_view utf8);

// The first sentence of a documentation text (up to the first ". " or the
// end), at most about 200 characters, with non-ASCII characters kept and
// "*/" made harmless; empty for none.
std::string FirstSentence(std::string_view documentation);

// Text built line by line.
class CodeText {
 public:
  CodeText& Line(std::string_view text = {});
  CodeText& Lines(const std::string& text);  // text that already ends in "\n"
  const std::string& Text() const noexcept { return m_sText; }

 private:
  std::string m_sText;
};

}  // namespace ostrel::xsd
