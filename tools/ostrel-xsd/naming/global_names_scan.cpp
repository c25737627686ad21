// SPDX-License-Identifier: MIT
// A build-time helper of ostrel-xsd: reads preprocessed C++ on standard
// input and writes, one per line, every identifier that
// appears at global scope (outside any braces but those of extern "C" and
// extern "C++" blocks). That takes in more than the names declared there
// (parameter names, type names): what it is for, the names a generated
// namespace must not have (::time, ::stat, ::signal, ...), may err on that
// side. Names starting with an underscore are left out, as the naming pass
// refuses them anyway.
#include <cctype>
#include <iostream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

bool IsIdentifierStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0 || c == '_'; }
bool IsIdentifierPart(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Skips a string or character literal that starts at `at`; returns the
// position after it.
std::size_t SkipLiteral(const std::string& text, std::size_t at) {
  const char quote = text[at++];
  while (at < text.size() && text[at] != quote) at += text[at] == '\\' ? 2 : 1;
  return at + 1;
}

}  // namespace

int main() {
  const std::string text((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  std::vector<bool> transparent;  // per open brace: a linkage block
  int opaque = 0;                 // open braces that are not
  std::string previous;           // the last two tokens
  std::string beforePrevious;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    std::string token;
    if (c == '"' || c == '\'') {
      const std::size_t end = SkipLiteral(text, at);
      token = text.substr(at, end - at);
      at = end;
    } else if (IsIdentifierStart(c)) {
      const std::size_t start = at;
      while (at < text.size() && IsIdentifierPart(text[at])) ++at;
      token = text.substr(start, at - start);
      if (opaque == 0 && token.front() != '_') names.insert(token);
    } else if (std::isdigit(static_cast<unsigned char>(c)) != 0) {
      while (at < text.size() && (IsIdentifierPart(text[at]) || text[at] == '.' || text[at] == '\'')) ++at;
      token = "0";
    } else if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      ++at;
      continue;
    } else {
      token.assign(1, c);
      ++at;
      if (c == '{') {
        const bool linkage = beforePrevious == "extern" && !previous.empty() && previous.front() == '"';
        transparent.push_back(linkage);
        if (!linkage) ++opaque;
      } else if (c == '}' && !transparent.empty()) {
        if (!transparent.back()) --opaque;
        transparent.pop_back();
      }
    }
    beforePrevious = std::move(previous);
    previous = std::move(token);
  }
  for (const std::string& name : names) std::cout << name << '\n';
  return 0;
}
