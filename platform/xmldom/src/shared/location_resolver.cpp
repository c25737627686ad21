// SPDX-License-Identifier: MIT
#include "shared/location_resolver.h"

#include <libxml/uri.h>

#include <filesystem>
#include <optional>
#include <system_error>

#include "shared/builtin_schemas.h"
#include "shared/catalogs.h"
#include "shared/libxml_owned.h"
#include "shared/quoted.h"

namespace xmldom::shared {
namespace {

namespace fs = std::filesystem;

bool IsSchemeChar(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

// The URL scheme in lower case, or empty for a plain path.
std::string SchemeOf(std::string_view location) {
  const std::size_t colon = location.find(':');
  if (colon == std::string_view::npos || colon < 2) return {};
  std::string scheme;
  for (char c : location.substr(0, colon)) {
    if (!IsSchemeChar(c)) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return (scheme[0] >= 'a' && scheme[0] <= 'z') ? scheme : std::string();
}

std::string Unescaped(std::string_view text) {
  const std::string copy(text);
  shared::XmlMallocated<char> decoded(
      xmlURIUnescapeString(copy.c_str(), static_cast<int>(copy.size()), nullptr));
  return decoded ? std::string(decoded.get()) : copy;
}

// "file:///p", "file://localhost/p" and "file:/p" name the local path /p.
std::optional<std::string> FileUrlPath(std::string_view url) {
  std::string_view rest = url.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;  // a remote host
  }
  const std::size_t fragment = rest.find_first_of("?#");
  return Unescaped(rest.substr(0, fragment));
}

std::optional<fs::path> BaseDirectory(std::string_view base_url) {
  std::error_code ignored;
  if (base_url.empty()) return fs::current_path(ignored);
  std::string base(base_url);
  const std::string scheme = SchemeOf(base_url);
  if (scheme == "file") {
    const auto path = FileUrlPath(base_url);
    if (!path) return std::nullopt;
    base = *path;
  } else if (!scheme.empty()) {
    return std::nullopt;
  }
  return fs::absolute(fs::path(base), ignored).parent_path();
}

ResolvedLocation Refused(std::string_view location) {
  return {{},
          Quoted(location) +
              " is not a local file: only local files and locations that an XML catalog maps to local files "
              "are read"};
}

// Normalised first: "missing/../s.xsd" names s.xsd whether or not "missing" exists.
ResolvedLocation ExistingFile(const fs::path& unnormalised, std::string_view location) {
  const fs::path path = unnormalised.lexically_normal();
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (fs::is_regular_file(status)) return {path.string(), {}};
  // A pipe or device could block or never end: only regular files are read.
  std::string failure =
      Quoted(path.string()) + (fs::exists(status) ? " is not a regular file" : " does not exist");
  if (path.string() != location) {
    failure += " (location ";
    failure += Quoted(location);
    failure += ')';
  }
  return {{}, std::move(failure)};
}

ResolvedLocation ResolveLocal(std::string_view location, std::string_view original,
                              std::string_view base_url) {
  const std::string scheme = SchemeOf(location);
  if (scheme == "file") {
    const auto path = FileUrlPath(location);
    if (!path) return Refused(original);
    return ExistingFile(*path, original);
  }
  if (!scheme.empty()) return Refused(original);
  const fs::path relative(Unescaped(location));
  if (relative.is_absolute()) return ExistingFile(relative, original);
  const auto base = BaseDirectory(base_url);
  if (!base) return Refused(original);
  return ExistingFile(*base / relative, original);
}

}  // namespace

ResolvedLocation ResolveLocation(std::string_view location, std::string_view base_url,
                                 std::string_view public_id) {
  if (location.empty() && public_id.empty()) return {{}, "an empty location names no file"};
  if (const auto mapped = LookUpInCatalogs(location, public_id))
    return ResolveLocal(*mapped, location, base_url);
  if (BuiltinSchema(location)) return {std::string(location), {}, true};
  return ResolveLocal(location, location, base_url);
}

}  // namespace xmldom::shared
