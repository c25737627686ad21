// SPDX-License-Identifier: MIT

#include "shared/location_resolver.h"

#include <libxml/catalog.h>
#include <libxml/uri.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/quoted.h"
#include "shared/xml_chars.h"

namespace xmldom::shared {

// ---- XML catalogs ----------------------------------------------------------

namespace {

using XmlString = XmlMallocated<xmlChar>;

std::mutex lookup_mutex;

std::optional<std::string> LookUpLocked(std::string_view location, std::string_view public_id) {
  const std::string system_id(location);
  XmlString mapped;
  if (!public_id.empty()) {
    const std::string pub(public_id);
    mapped.reset(xmlCatalogResolve(BAD_CAST pub.c_str(), BAD_CAST system_id.c_str()));
  }
  if (!mapped) mapped.reset(xmlCatalogResolveURI(BAD_CAST system_id.c_str()));
  if (!mapped) mapped.reset(xmlCatalogResolveSystem(BAD_CAST system_id.c_str()));
  if (!mapped) return std::nullopt;
  return std::string(View(mapped.get()));
}

}  // namespace

void LoadDefaultCatalogs() noexcept {
  // A catalog file that does not parse is skipped as libxml2 skips it; its
  // messages are not for standard error.
  ErrorCapture ignored;
  const ScopedErrorRoute route(ignored);
  const std::lock_guard<std::mutex> lock(lookup_mutex);
  xmlInitializeCatalog();
  // A lookup that matches nothing reads every catalog it can reach without a
  // delegation: the default ones and their next catalogs.
  try {
    LookUpLocked("urn:x-ostrel-xml:catalog-set-up", "-//ostrel-xml//catalog set-up//EN");
  } catch (...) {
    // Out of memory: the catalogs are then read by the first lookup, under the lock.
  }
}

std::optional<std::string> LookUpInCatalogs(std::string_view location, std::string_view public_id) {
  const std::lock_guard<std::mutex> lock(lookup_mutex);
  return LookUpLocked(location, public_id);
}

// ---- Schemas known without reading them ------------------------------------

namespace {

// The attributes of the XML namespace as XML 1.0 and xml:id define them;
// specialAttrs is the attribute group schemas refer to for all four.
constexpr std::string_view kXmlNamespaceSchema = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" targetNamespace="http://www.w3.org/XML/1998/namespace">
  <xs:attribute name="lang">
    <xs:simpleType>
      <xs:union memberTypes="xs:language">
        <xs:simpleType>
          <xs:restriction base="xs:string">
            <xs:enumeration value=""/>
          </xs:restriction>
        </xs:simpleType>
      </xs:union>
    </xs:simpleType>
  </xs:attribute>
  <xs:attribute name="space">
    <xs:simpleType>
      <xs:restriction base="xs:NCName">
        <xs:enumeration value="default"/>
        <xs:enumeration value="preserve"/>
      </xs:restriction>
    </xs:simpleType>
  </xs:attribute>
  <xs:attribute name="base" type="xs:anyURI"/>
  <xs:attribute name="id" type="xs:ID"/>
  <xs:attributeGroup name="specialAttrs">
    <xs:attribute ref="xml:base"/>
    <xs:attribute ref="xml:lang"/>
    <xs:attribute ref="xml:space"/>
    <xs:attribute ref="xml:id"/>
  </xs:attributeGroup>
</xs:schema>
)";

// The W3C's locations of that schema, current and dated, by either scheme.
constexpr std::array<std::string_view, 5> kXmlNamespacePaths = {
    "www.w3.org/2001/xml.xsd",    "www.w3.org/2001/03/xml.xsd", "www.w3.org/2005/08/xml.xsd",
    "www.w3.org/2007/08/xml.xsd", "www.w3.org/2009/01/xml.xsd",
};

bool NamesXmlNamespaceSchema(std::string_view location) noexcept {
  if (location.starts_with("http://")) {
    location.remove_prefix(7);
  } else if (location.starts_with("https://")) {
    location.remove_prefix(8);
  } else {
    return false;
  }
  return std::find(kXmlNamespacePaths.begin(), kXmlNamespacePaths.end(), location) !=
         kXmlNamespacePaths.end();
}

}  // namespace

std::optional<std::string_view> BuiltinSchema(std::string_view location) noexcept {
  if (NamesXmlNamespaceSchema(location)) return kXmlNamespaceSchema;
  return std::nullopt;
}

// ---- Resolving a location --------------------------------------------------

namespace {

namespace fs = std::filesystem;

bool IsSchemeChar(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '+' || c == '-' ||
         c == '.';
}

// The URL scheme in lower case, or empty for a plain path.
std::string SchemeOf(std::string_view location) {
  const std::size_t colon = location.find(':');
  // A colon at index 0 or 1 starts no scheme, so a drive letter as in "C:/s.xsd" is treated as a
  // path.
  if (colon == std::string_view::npos || colon < 2) return {};
  std::string scheme;
  for (char c : location.substr(0, colon)) {
    // A slash before the colon ends up here, so "dir/a:b.xsd" is a plain path.
    if (!IsSchemeChar(c)) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  // A scheme must begin with a letter: "1a:x" is a path too.
  return (scheme[0] >= 'a' && scheme[0] <= 'z') ? scheme : std::string();
}

std::string Unescaped(std::string_view text) {
  const std::string copy(text);
  shared::XmlMallocated<char> decoded(
      xmlURIUnescapeString(copy.c_str(), static_cast<int>(copy.size()), nullptr));
  // Turns "a%20b" into "a b"; when decoding fails, the text is used as it was.
  return decoded ? std::string(decoded.get()) : copy;
}

// "file:///p", "file://localhost/p" and "file:/p" name the local path /p.
std::optional<std::string> FileUrlPath(std::string_view url) {
  // Skips "file:", which callers have already established through SchemeOf, so upper-case
  // spellings work as well.
  std::string_view rest = url.substr(5);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    // Removes the 9 letters of "localhost" but keeps the slash, so "localhost/p" becomes "/p".
    // Another host, as in "server/p", has no leading slash and is rejected below.
    if (rest.starts_with("localhost/")) rest.remove_prefix(9);
    if (!rest.starts_with('/')) return std::nullopt;  // a remote host
  }
  // The query and fragment are cut off before unescaping, so an escaped "%23" survives as a "#" in
  // the file name.
  const std::size_t fragment = rest.find_first_of("?#");
  return Unescaped(rest.substr(0, fragment));
}

// Gives the directory that holds the naming document: "/a/b/doc.xml" yields "/a/b". Nothing is
// returned for a base that is not local, and the caller then refuses the relative location.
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
  // The error_code overload does not throw, and it follows symbolic links, so a link to a regular
  // file is accepted.
  const fs::file_status status = fs::status(path, error);
  if (fs::is_regular_file(status)) return {path.string(), {}};
  // A pipe or device could block or never end: only regular files are read.
  std::string failure =
      Quoted(path.string()) + (fs::exists(status) ? " is not a regular file" : " does not exist");
  // The location is added only when it differs from the path tried, for instance after a catalog
  // mapping or a relative lookup.
  if (path.string() != location) {
    failure += " (location ";
    failure += Quoted(location);
    failure += ')';
  }
  return {{}, std::move(failure)};
}

// `location` may be a catalog's answer, while `original` is what the document wrote and serves
// only the messages. A catalog's answer passes the same checks, so one that maps to an http
// address is refused.
ResolvedLocation ResolveLocal(std::string_view location, std::string_view original,
                              std::string_view base_url) {
  const std::string scheme = SchemeOf(location);
  if (scheme == "file") {
    const auto path = FileUrlPath(location);
    if (!path) return Refused(original);
    return ExistingFile(*path, original);
  }
  if (!scheme.empty()) return Refused(original);
  // Unescaped before the absolute test, so that test and the join with the base see the real file
  // name.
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
