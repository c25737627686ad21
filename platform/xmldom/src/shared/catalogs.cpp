// SPDX-License-Identifier: MIT
#include "shared/catalogs.h"

#include <libxml/catalog.h>

#include <mutex>

#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "shared/xml_chars.h"

namespace xmldom::shared {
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

}  // namespace xmldom::shared
