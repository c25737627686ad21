// SPDX-License-Identifier: MIT
#include "ostrel/xmldom/schema_set_check.h"

#include <new>

#include "shared/location_resolver.h"
#include "validation/schema_compiler.h"

namespace xmldom {

// Offers schema location resolving, the built-in schema texts and the compiling of a schema set by
// forwarding to the shared and validation code, with std::bad_alloc turned into E_OUTOFMEMORY and
// a refusal into S_FALSE.
com::HRESULT ResolveSchemaLocation(std::string_view location, std::string_view baseUrl, std::string& path,
                                   std::string& failure) noexcept try {
  shared::ResolvedLocation resolved = shared::ResolveLocation(location, baseUrl);
  path = std::move(resolved.path);
  failure = std::move(resolved.failure);
  return failure.empty() ? com::S_OK : com::S_FALSE;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

std::optional<std::string_view> KnownSchemaText(std::string_view location) noexcept {
  return shared::BuiltinSchema(location);
}

com::HRESULT CompileSchemaSet(const std::vector<SSchemaFile>& files, std::string& failure) noexcept try {
  std::vector<validation::ResolvedSchema> set;
  set.reserve(files.size());
  for (const SSchemaFile& file : files) {
    // The last field is true only for a path that BuiltinSchema has a text for.
    set.push_back({file.targetNamespace, file.path, shared::BuiltinSchema(file.path).has_value()});
  }
  const validation::CompiledSchema compiled = validation::CompileSchemaSet(set);
  failure = compiled.failure;
  // The schema pointer decides here, whereas ResolveSchemaLocation goes by an empty failure text.
  return compiled.schema ? com::S_OK : com::S_FALSE;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom
