#include "tool/resources.h"

#include <cstdlib>
#include <system_error>

namespace gpxtool {
namespace {

constexpr const char* kCatalogVariable = "XML_CATALOG_FILES";

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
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

std::optional<std::filesystem::path> ConfigureCatalog(
    const std::optional<std::filesystem::path>& explicitCatalog,
    const std::filesystem::path& resourceDirectory) {
  if (explicitCatalog) {
    setenv(kCatalogVariable, explicitCatalog->c_str(), 1);
    return explicitCatalog;
  }
  if (const char* current = std::getenv(kCatalogVariable); current != nullptr) {
    return std::filesystem::path(current);
  }
  const std::filesystem::path bundled = resourceDirectory / "schema" / "catalog.xml";
  std::error_code error;
  if (resourceDirectory.empty() || !std::filesystem::is_regular_file(bundled, error)) {
    return std::nullopt;
  }
  setenv(kCatalogVariable, bundled.c_str(), 1);
  return bundled;
}

}  // namespace gpxtool
