#include "validation/schema_cache.h"

namespace xmldom::validation {
namespace {

std::string KeyOf(const std::vector<ResolvedSchema>& set) {
  std::string key;
  for (const ResolvedSchema& schema : set) {
    key += schema.namespace_uri ? "N" + *schema.namespace_uri : std::string("-");
    key += '\n' + schema.path + '\n';
  }
  return key;
}

}  // namespace

SchemaCache& SchemaCache::Instance() {
  static SchemaCache cache;
  return cache;
}

xmlSchemaPtr SchemaCache::Get(const std::vector<ResolvedSchema>& set, std::string& failure) {
  const std::string key = KeyOf(set);
  const auto found = entries_.find(key);
  if (found != entries_.end() && shared::StampsUnchanged(found->second.files))
    return found->second.schema.get();
  CompiledSchema compiled = CompileSchemaSet(set);
  if (!compiled.schema) {
    if (found != entries_.end()) entries_.erase(found);
    failure = std::move(compiled.failure);
    return nullptr;
  }
  Entry& entry = entries_[key];
  entry.schema = std::move(compiled.schema);
  entry.files = std::move(compiled.files);
  return entry.schema.get();
}

}  // namespace xmldom::validation
