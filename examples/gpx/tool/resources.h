// Where gpx-tool finds its schema catalog, stylesheet and sample data.
#pragma once

#include <filesystem>
#include <optional>

namespace gpxtool {

// <directory of the executable>/../share/ostrel-xml/gpx: the layout of both
// the build tree and an installed prefix. Empty when it does not exist.
std::filesystem::path DefaultResourceDirectory();

// Points libxml2's catalog lookup at the catalog that maps the GPX schema
// URL to the bundled gpx.xsd. An explicit catalog always wins; otherwise an
// XML_CATALOG_FILES the user has set is kept, and the bundled catalog is used
// when there is none. libxml2 reads the variable once, at its first catalog
// lookup (which the first load may do), so call this before any document is
// loaded. Gives the catalog in force, if any.
std::optional<std::filesystem::path> ConfigureCatalog(
    const std::optional<std::filesystem::path>& explicitCatalog,
    const std::filesystem::path& resourceDirectory);

}  // namespace gpxtool
