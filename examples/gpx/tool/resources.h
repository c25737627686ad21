// SPDX-License-Identifier: MIT
// Where gpx-tool finds its schema catalog, stylesheet and sample data, and
// which XML catalogs it consults.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace gpxtool {

// <directory of the executable>/../share/ostrel-xml/gpx: the layout of both
// the build tree and an installed prefix. Empty when it does not exist.
std::filesystem::path DefaultResourceDirectory();

struct CatalogSetup {
  // In the order libxml2 consults them.
  std::vector<std::string> catalogs;
  // Catalogs XML_CATALOG_FILES names that do not exist.
  std::vector<std::string> missing;
};

// Sets XML_CATALOG_FILES so that libxml2 consults an explicit catalog first,
// then those the user's XML_CATALOG_FILES names (a system catalog, say), and
// the catalog bundled with the tool last, which maps the GPX schema URL to
// the bundled gpx.xsd: another catalog can add mappings but never hides that
// one. libxml2 reads the variable once, at its first catalog lookup (which
// the first load may make), so call this before any document is loaded.
CatalogSetup ConfigureCatalog(const std::optional<std::filesystem::path>& explicitCatalog,
                              const std::filesystem::path& resourceDirectory);

}  // namespace gpxtool
