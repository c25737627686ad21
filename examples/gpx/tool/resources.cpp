// SPDX-License-Identifier: MIT
#include "tool/resources.h"

#include <cstdlib>
#include <sstream>
#include <system_error>

namespace gpxtool {
namespace {

constexpr const char* kCatalogVariable = "XML_CATALOG_FILES";

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
}

// XML_CATALOG_FILES is a list separated by white space.
std::vector<std::string> CatalogsOfEnvironment() {
  std::vector<std::string> catalogs;
  const char* value = std::getenv(kCatalogVariable);
  std::istringstream words(value != nullptr ? value : "");
  for (std::string word; words >> word;) {
    catalogs.push_back(word);
  }
  return catalogs;
}

// A local file named by path or file: URL that is not there; other URLs are
// left to libxml2.
bool IsMissingLocalFile(const std::string& catalog) {
  std::string path = catalog;
  if (path.starts_with("file://")) {
    path.erase(0, 7);
  } else if (path.starts_with("file:")) {
    path.erase(0, 5);
  } else if (path.find("://") != std::string::npos) {
    return false;
  }
  std::error_code error;
  return !std::filesystem::exists(path, error);
}

// The list is separated by white space, so a path with a space in it is
// given as a file: URL with the space escaped (libxml2 unescapes it).
std::string CatalogEntry(const std::filesystem::path& path) {
  const std::string text = path.string();
  if (text.find_first_of(" \t%") == std::string::npos) {
    return text;
  }
  std::string url = "file://";
  for (const char c : text) {
    if (c == ' ') {
      url += "%20";
    } else if (c == '\t') {
      url += "%09";
    } else if (c == '%') {
      url += "%25";
    } else {
      url += c;
    }
  }
  return url;
}

}  // namespace

std::filesystem::path DefaultResourceDirectory() {
  const std::filesystem::path directory = ExecutableDirectory() / ".." / "share" / "ostrel-xml" / "gpx";
  std::error_code error;
  if (!std::filesystem::is_directory(directory, error)) {
    return {};
  }
  return std::filesystem::weakly_canonical(directory, error);
}

CatalogSetup ConfigureCatalog(const std::optional<std::filesystem::path>& explicitCatalog,
                              const std::filesystem::path& resourceDirectory) {
  CatalogSetup setup;
  if (explicitCatalog) {
    setup.catalogs.push_back(CatalogEntry(std::filesystem::absolute(*explicitCatalog)));
  }
  for (const std::string& catalog : CatalogsOfEnvironment()) {
    if (IsMissingLocalFile(catalog)) {
      setup.missing.push_back(catalog);
    }
    setup.catalogs.push_back(catalog);
  }
  const std::filesystem::path bundled = resourceDirectory / "schema" / "catalog.xml";
  std::error_code error;
  if (!resourceDirectory.empty() && std::filesystem::is_regular_file(bundled, error)) {
    setup.catalogs.push_back(CatalogEntry(bundled));
  }
  std::string value;
  for (const std::string& catalog : setup.catalogs) {
    value += (value.empty() ? "" : " ") + catalog;
  }
  setenv(kCatalogVariable, value.c_str(), 1);
  return setup;
}

}  // namespace gpxtool
