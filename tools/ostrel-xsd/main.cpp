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

// Exit statuses: a command line that names no generation, and a schema set
// that cannot be bound (or files that cannot be read or written).
constexpr int kWrongCommandLine = 2;
constexpr int kNotGenerated = 1;

// An error as compilers write one, "file:line:column: error: what", which
// editors and build logs parse; "ostrel-xsd: error: what" where no file is
// at fault.
void Report(const SourceLocation& where, const std::string& what) {
  std::cerr << (where.file.empty() ? "ostrel-xsd: error: " + OneLine(what) : Located(where, "error: " + what))
            << "\n";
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
    // Warnings come as "file:line: warning: what" already.
    Write(options, Generate(options, [](const std::string& warning) { std::cerr << warning << "\n"; }));
    return 0;
  } catch (const CommandLineError& error) {
    Report(error.Where(), error.Reason());
    return kWrongCommandLine;
  } catch (const GeneratorError& error) {
    Report(error.Where(), error.Reason());
  } catch (const std::bad_alloc&) {
    Report({}, "out of memory");
  } catch (const std::exception& error) {
    Report({}, error.what());
  }
  return kNotGenerated;
}
