// SPDX-License-Identifier: MIT
// libxml2's default XML catalogs (XML_CATALOG_FILES, else the system
// catalog), shared by every thread. libxml2 2.9 reads a catalog file on the
// first lookup that reaches it and counts the depth of every system and
// public lookup in the shared entries themselves, without a lock: two threads
// looking up at once race on both (and a lost count can leave every later
// lookup refused as a recursion). So the catalogs are loaded once, at set-up,
// and every lookup of ours holds one lock.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace xmldom::shared {

// Reads the default catalogs and the catalogs they chain to with nextCatalog
// (delegated catalogs are read by the first lookup that needs them, under the
// lookup lock). Called once by EnsureLibrariesInitialised; XML_CATALOG_FILES
// is read here, so a program sets it before its first DOM call.
void LoadDefaultCatalogs() noexcept;

// What the catalogs map `location` to, as a URI and then as a system
// identifier (with `public_id` too, when given); nothing when they do not.
std::optional<std::string> LookUpInCatalogs(std::string_view location, std::string_view public_id);

}  // namespace xmldom::shared
