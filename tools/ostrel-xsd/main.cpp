// SPDX-License-Identifier: MIT
// ostrel-xsd: an XML Schema set to a C++ binding on ostrel-xml.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <vector>

#include "file_access.h"
#include "generation.h"
#include "generator_error.h"
#include "options.h"
#include "ostrel/version.h"

namespace ostrel::xsd {
namespace {

// --catalog files come before those of XML_CATALOG_FILES, which the DOM
// service reads at its first call. Each must be a file to read: libxml2
// would skip a missing one in silence, and wait on a named pipe.
void UseCatalogs(const std::vector<std::string>& catalogs) {
  if (catalogs.empty()) return;
  std::string files;
  // Absolute: libxml2 resolves a catalog's entries against the catalog's own
  // path, and a relative result would be taken relative to the schema.
  for (const std::string& catalog : catalogs) {
    OpenToRead(catalog, "catalog");
    if (!files.empty()) files += ' ';
    files += std::filesystem::absolute(catalog).string();
  }
  if (const char* environment = std::getenv("XML_CATALOG_FILES")) files += std::string(" ") + environment;
  setenv("XML_CATALOG_FILES", files.c_str(), 1);
}

}  // namespace
}  // namespace ostrel::xsd

int main(int argc, char** argv) {
  using namespace ostrel::xsd;
  try {
    const Options options = ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (options.help) {
      std::cout << Usage();
      return 0;
    }
    if (options.version) {
      // As every command of the project: "NAME (ostrel-xml) VERSION".
      std::cout << "ostrel-xsd (ostrel-xml) " << OSTREL_XML_VERSION_STRING << "\n";
      return 0;
    }
    UseCatalogs(options.catalogs);
    Write(options, Generate(options, [](const std::string& warning) {
            std::cerr << "ostrel-xsd: " << warning << "\n";
          }));
    return 0;
  } catch (const GeneratorError& error) {
    std::cerr << "ostrel-xsd: " << error.what() << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "ostrel-xsd: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "ostrel-xsd: " << error.what() << "\n";
  }
  return 1;
}
