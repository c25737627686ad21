#include "query/ncname.h"

#include <libxml/tree.h>

#include <optional>
#include <string>

namespace xmldom::query {

namespace {

bool IsAsciiNameStart(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsAsciiNameChar(char c) noexcept {
  return IsAsciiNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Decides plain ASCII names without a copy (the common case, and the hot
// path of the positional queries); nothing for names libxml2 must judge.
std::optional<bool> IsAsciiNCName(std::string_view name) noexcept {
  for (char c : name) {
    if (static_cast<unsigned char>(c) >= 0x80) return std::nullopt;
  }
  if (!IsAsciiNameStart(name.front())) return false;
  for (char c : name.substr(1)) {
    if (!IsAsciiNameChar(c)) return false;
  }
  return true;
}

}  // namespace

bool IsNCName(std::string_view name) {
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  if (const auto ascii = IsAsciiNCName(name)) return *ascii;
  const std::string terminated(name);
  return xmlValidateNCName(BAD_CAST terminated.c_str(), 0) == 0;
}

}  // namespace xmldom::query
