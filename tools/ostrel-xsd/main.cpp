// SPDX-License-Identifier: MIT
// ostrel-xsd: an XML Schema set to a C++ binding on ostrel-xml.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "emit/generated_files.h"
#include "file_access.h"
#include "generator_error.h"
#include "loading/embedded_schemas.h"
#include "loading/schema_set.h"
#include "model/schema_model.h"
#include "naming/naming_pass.h"
#include "options.h"
#include "ostrel/version.h"
#include "ostrel/xmldom/schema_set_check.h"
#include "plan/planner.h"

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

// A binding never accepts a set that validation would refuse.
void RequireValidatorCompiles(const SchemaSet& set) {
  std::vector<xmldom::SSchemaFile> files;
  for (const LoadedDocument* document : set.TopLevel()) {
    files.push_back({document->document.DeclaredNamespace(), document->document.Path()});
  }
  std::string failure;
  const com::HRESULT hr = xmldom::CompileSchemaSet(files, failure);
  if (hr == com::E_OUTOFMEMORY) throw std::bad_alloc();
  if (hr != com::S_OK) {
    throw GeneratorError({set.TopLevel().front()->document.Path(), 0},
                         "the validator refuses the schema set: " + failure);
  }
}

std::string Sources(const Options& options) {
  std::string sources;
  for (const std::string& schema : options.schemas) {
    const std::size_t slash = schema.find_last_of('/');
    sources +=
        (sources.empty() ? "" : ", ") + (slash == std::string::npos ? schema : schema.substr(slash + 1));
  }
  return sources;
}

// "<outputs>: <every schema document read>", for build systems to
// regenerate when any of them changes.
std::string DependencyRule(const Options& options, const SchemaSet& set, const std::string& name) {
  const auto escaped = [](const std::string& path) {
    std::string out;
    for (const char c : path) {
      if (c == ' ' || c == '#' || c == '\\') out += '\\';
      if (c == '$') out += '$';
      out += c;
    }
    return out;
  };
  std::string rule = escaped((std::filesystem::path(options.outputDirectory) / (name + ".h")).string()) + ":";
  std::vector<std::string> paths;
  for (const LoadedDocument& document : set.Documents()) {
    // A schema the DOM service knows without reading it is no file.
    if (!xmldom::KnownSchemaText(document.document.Path())) paths.push_back(document.document.Path());
  }
  for (const std::string& catalog : options.catalogs)
    paths.push_back(std::filesystem::absolute(catalog).string());
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  for (const std::string& path : paths) rule += " \\\n  " + escaped(path);
  return rule + "\n";
}

// One file, at a path of its own.
void WriteBeside(const std::string& path, const std::string& content, const std::string& role) {
  const std::filesystem::path file(path);
  const std::string name = file.filename().string();
  WriteFiles(file.parent_path().empty() ? "." : file.parent_path().string(), {{name, content}}, {name},
             {{name, role}});
}

int Run(const Options& options) {
  UseCatalogs(options.catalogs);
  const SchemaSet set = SchemaSet::Load(options.schemas);
  RequireValidatorCompiles(set);
  const SchemaModel model = SchemaModel::Build(set);
  BindingPlan plan = PlanBinding(model);
  NameBinding(plan, {options.name, options.namespaceMap});
  plan.schemas = EmbedSchemas(set, plan.name);
  const EmitOptions emit{OSTREL_XML_VERSION_STRING, Sources(options), options.schemaLocations};
  // Everything is made before anything is written: a failure leaves no
  // partial output.
  const GeneratedFiles files = EmitBinding(plan, emit);
  std::optional<std::string> program;
  if (options.roundTripProgram) program = EmitRoundTripProgram(plan, emit);
  std::optional<std::string> rule;
  if (options.depfile) rule = DependencyRule(options, set, plan.name);
  WriteFiles(options.outputDirectory, files, {plan.name + ".h", plan.name + ".cpp"}, RolesOfFiles(plan));
  if (program) WriteBeside(*options.roundTripProgram, *program, "the round-trip program");
  if (rule) WriteBeside(*options.depfile, *rule, "the dependency rule");
  return 0;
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
    return Run(options);
  } catch (const GeneratorError& error) {
    std::cerr << "ostrel-xsd: " << error.what() << "\n";
  } catch (const std::bad_alloc&) {
    std::cerr << "ostrel-xsd: out of memory\n";
  } catch (const std::exception& error) {
    std::cerr << "ostrel-xsd: " << error.what() << "\n";
  }
  return 1;
}
