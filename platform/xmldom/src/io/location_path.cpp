// SPDX-License-Identifier: MIT
#include "io/location_path.h"

#include <algorithm>
#include <cctype>

#include "shared/quoted.h"

namespace xmldom::io {
namespace {

bool IsAsciiAlpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsSchemeChar(char c) {
  return IsAsciiAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The URL scheme `location` starts with (RFC 3986), or empty for a plain path.
std::string_view SchemeOf(std::string_view location) {
  const std::size_t colon = location.find(':');
  // The colon must close a proper scheme: in "dir/a:b.xml" the text before it holds a '/', so the
  // whole location counts as a plain path.
  if (colon == std::string_view::npos || colon == 0 || !IsAsciiAlpha(location[0])) return {};
  const std::string_view scheme = location.substr(0, colon);
  return std::all_of(scheme.begin(), scheme.end(), IsSchemeChar) ? scheme : std::string_view{};
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The sizes must match first, because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes %XX escapes; nullopt for a malformed escape or an encoded NUL.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string decoded;
  decoded.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      decoded += text[i];
      continue;
    }
    // Both digits must lie inside the text, so "%4" at the end yields -1; `low` is -1 whenever
    // `high` is, which lets the next test check `low` alone.
    const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low < 0 || (high == 0 && low == 0)) return std::nullopt;
    // "%2F" gives 2 * 16 + 15 = 47, a '/'; bytes of a multi-byte character are decoded one by one
    // and not checked as UTF-8.
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

using shared::Quoted;

std::optional<std::string> PathOfFileUrl(std::string_view url, std::string& reason) {
  // Relies on the caller having found a scheme, so the colon exists.
  std::string_view rest = url.substr(url.find(':') + 1);
  // Query and fragment are cut before decoding, so an escaped "%3F" or "%23" stays in the path as
  // '?' or '#'.
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (!host.empty() && !EqualsIgnoringCase(host, "localhost")) {
      reason = "Cannot load " + Quoted(url) + ": the file URL names the remote host " + Quoted(host);
      return std::nullopt;
    }
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
  }
  std::optional<std::string> path = PercentDecoded(rest);
  if (!path || path->empty()) {
    reason = "Cannot load " + Quoted(url) + ": not a valid file URL";
    return std::nullopt;
  }
  return path;
}

}  // namespace

std::optional<std::string> LocalPathOf(std::string_view location, std::string& reason) {
  if (location.empty()) {
    reason = "Cannot load a document from an empty location";
    return std::nullopt;
  }
  // A C string ends at the first NUL, so a path holding one would name a different file from the
  // one given.
  if (location.find('\0') != std::string_view::npos) {
    reason = "Cannot load " + Quoted(location) + ": the location contains a NUL character";
    return std::nullopt;
  }
  const std::string_view scheme = SchemeOf(location);
  // A plain path is returned as it stands: "%20" in it is not decoded.
  if (scheme.empty()) return std::string(location);
  if (EqualsIgnoringCase(scheme, "file")) return PathOfFileUrl(location, reason);
  reason = "Cannot load " + Quoted(location) + ": only local files can be loaded, not " + Quoted(scheme) +
           " locations";
  return std::nullopt;
}

}  // namespace xmldom::io
