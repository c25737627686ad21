// SPDX-License-Identifier: MIT
#include "generation.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <new>
#include <set>
#include <vector>

#include "loading/embedded_schemas.h"
#include "loading/schema_set.h"
#include "model/schema_model.h"
#include "naming/naming_pass.h"
#include "ostrel/version.h"
#include "ostrel/xmldom/schema_set_check.h"
#include "plan/planner.h"

namespace ostrel::xsd {
namespace {

// The validator's refusal at the place it names: its reason ends in
// "(PATH:LINE)" where it stopped in a document of the set, PATH as the DOM
// service read it; else the refusal is of the set, named by its first file.
GeneratorError Refusal(const SchemaSet& set, std::string failure) {
  const std::string what = "the validator refuses the schema set: ";
  for (const LoadedDocument& loaded : set.Documents()) {
    const std::string opening = " (" + loaded.document.Path() + ":";
    const std::size_t at = failure.rfind(opening);
    if (at == std::string::npos || !failure.ends_with(")")) continue;
    const std::string line = failure.substr(at + opening.size(), failure.size() - 1 - at - opening.size());
    if (line.empty() || !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; }))
      continue;
    failure.erase(at);
    return GeneratorError({loaded.document.ShownName(), std::stoi(line)}, what + failure);
  }
  return GeneratorError({set.TopLevel().front()->document.ShownName()}, what + failure);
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
  if (hr != com::S_OK) throw Refusal(set, std::move(failure));
}

// Each namespace an option names must be one of the set's: a mistyped URI
// would otherwise change nothing, in silence.
void RequireNamespacesOfTheSet(const SchemaSet& set, const std::map<std::string, std::string>& mapping,
                               const std::string& option) {
  std::set<std::string> namespaces;
  for (const LoadedDocument& loaded : set.Documents()) namespaces.insert(loaded.targetNamespace.value_or(""));
  for (const auto& [uri, value] : mapping) {
    if (namespaces.contains(uri)) continue;
    std::string known;
    for (const std::string& ns : namespaces)
      known += (known.empty() ? "" : ", ") + (ns.empty() ? "none" : ns);
    throw CommandLineError(
        option + ": the schema set has " +
        (uri.empty() ? std::string("no schema without target namespace") : "no namespace '" + uri + "'") +
        " (its namespaces: " + known + ")");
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

}  // namespace

Generated Generate(const Options& options, const WarningSink& warn) {
  const SchemaSet set = SchemaSet::Load(options.schemas);
  if (warn) {
    for (const std::string& warning : set.Warnings()) warn(warning);
  }
  RequireNamespacesOfTheSet(set, options.namespaceMap, "--namespace-map");
  RequireNamespacesOfTheSet(set, options.schemaLocations, "--schema-location");
  RequireValidatorCompiles(set);
  const SchemaModel model = SchemaModel::Build(set);
  BindingPlan plan = PlanBinding(model);
  NameBinding(plan, {options.name, options.namespaceMap});
  plan.schemas = EmbedSchemas(set, plan.name);
  const EmitOptions emit{OSTREL_XML_VERSION_STRING, Sources(options), options.schemaLocations};
  Generated generated{plan.name, EmitBinding(plan, emit), RolesOfFiles(plan), {}, {}};
  if (options.roundTripProgram) generated.roundTripProgram = EmitRoundTripProgram(plan, emit);
  if (options.depfile) generated.dependencyRule = DependencyRule(options, set, plan.name);
  return generated;
}

void Write(const Options& options, const Generated& generated) {
  WriteFiles(options.outputDirectory, generated.files, {generated.name + ".h", generated.name + ".cpp"},
             generated.roles);
  if (generated.roundTripProgram)
    WriteBeside(*options.roundTripProgram, *generated.roundTripProgram, "the round-trip program");
  if (generated.dependencyRule)
    WriteBeside(*options.depfile, *generated.dependencyRule, "the dependency rule");
}

}  // namespace ostrel::xsd
