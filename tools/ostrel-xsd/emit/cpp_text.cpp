// SPDX-License-Identifier: MIT
#include "emit/cpp_text.h"

#include <cstdio>

namespace ostrel::xsd {

// Builds the text that generated sources are made of: escaped literals, shortened documentation
// for comments, and output gathered line by line. The functions work on bytes, not characters, so
// UTF-8 input needs care both when escaping and when cutting.
std::string Literal(std::string_view utf8) {
  std::string literal(1, '"');
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      literal.append(1, '\\').append(1, c);
    } else if (byte < 0x20 || byte >= 0x7F || c == '?') {
      // Octal escapes take at most three digits, so the next character
      // cannot continue one; '?' is escaped against trigraph-like readers.
      char escape[8];
      // The unsigned byte keeps this to three digits: a newline becomes \012, and the two bytes C3
      // A9 become \303\251. A negative char would print far more.
      std::snprintf(escape, sizeof escape, "\\%03o", byte);
      literal += escape;
    } else {
      literal += c;
    }
  }
  return literal.append(1, '"');
}

std::string FirstSentence(std::string_view documentation) {
  constexpr std::size_t kMaximum = 200;
  std::size_t end = documentation.find(". ");
  // Adding one keeps the full stop and drops the space: "One. Two" gives end 4 and "One.".
  end = end == std::string_view::npos ? documentation.size() : end + 1;
  std::string sentence(documentation.substr(0, end));
  if (sentence.size() > kMaximum) {
    // Cuts at the last space at or before byte 200, or at byte 200 if there is none; the loop
    // below then backs out of a split UTF-8 sequence.
    std::size_t cut = sentence.rfind(' ', kMaximum);
    if (cut == std::string::npos) cut = kMaximum;
    while (cut > 0 && (static_cast<unsigned char>(sentence[cut]) & 0xC0) == 0x80) --cut;
    sentence = sentence.substr(0, cut) + " ...";
  }
  for (std::size_t at = sentence.find("*/"); at != std::string::npos; at = sentence.find("*/", at)) {
    sentence.replace(at, 2, "* /");
  }
  while (!sentence.empty() && sentence.back() == '\\')
    sentence.pop_back();  // no line continuation in a // comment
  return sentence;
}

CodeText& CodeText::Line(std::string_view text) {
  m_sText.append(text).append(1, '\n');
  return *this;
}

CodeText& CodeText::Lines(const std::string& text) {
  m_sText += text;
  return *this;
}

}  // namespace ostrel::xsd
