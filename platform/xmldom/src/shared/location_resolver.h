// SPDX-License-Identifier: MIT
// Where the resources libxml2 opens come from: XML catalogs, the schemas the
// service knows without reading them, and local files; never the network.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xmldom::shared {

// ---- XML catalogs ----------------------------------------------------------
// libxml2's default XML catalogs (XML_CATALOG_FILES, else the system
// catalog), shared by every thread. libxml2 2.9 reads a catalog file on the
// first lookup that reaches it and counts the depth of every system and
// public lookup in the shared entries themselves, without a lock: two threads
// looking up at once race on both (and a lost count can leave every later
// lookup refused as a recursion). So the catalogs are loaded once, at set-up,
// and every lookup of ours holds one lock.

// Reads the default catalogs and the catalogs they chain to with nextCatalog
// (delegated catalogs are read by the first lookup that needs them, under the
// lookup lock). Called once by EnsureLibrariesInitialised; XML_CATALOG_FILES
// is read here, so a program sets it before its first DOM call.
void LoadDefaultCatalogs() noexcept;

// What the catalogs map `location` to, as a URI and then as a system
// identifier (with `public_id` too, when given); nothing when they do not.
std::optional<std::string> LookUpInCatalogs(std::string_view location, std::string_view public_id);

// ---- Schemas known without reading them ------------------------------------
// Schemas the DOM service knows without reading them: the XML namespace's
// (xml:lang, xml:space, xml:base, xml:id). Schemas import it by its W3C
// URLs, which are never fetched; where no XML catalog maps such a URL to a
// local copy, this text stands in for it, for validation and for tools alike.

// The text of the schema `location` names, when it is one the service knows.
std::optional<std::string_view> BuiltinSchema(std::string_view location) noexcept;

// ---- Resolving a location --------------------------------------------------
// Turns a schema or DTD location into a local file: XML catalogs first, then
// the schemas the service knows without reading them (builtin_schemas.h),
// then file: URLs and paths relative to a base. Nothing is ever fetched from
// the network: a location that no catalog maps to a local file and that is
// neither known nor local itself is refused.

struct ResolvedLocation {
  std::string path;      // absolute path of an existing local file
  std::string failure;   // why not, naming the location; empty on success
  bool builtin = false;  // path is the location of a built-in schema instead

  bool ok() const noexcept { return failure.empty(); }
};

// `base_url` is the location of the document that names `location` (a path
// or a file: URL); empty means the current directory. `public_id`, when given,
// is looked up in the catalogs too (DTDs).
ResolvedLocation ResolveLocation(std::string_view location, std::string_view base_url,
                                 std::string_view public_id = {});

}  // namespace xmldom::shared
