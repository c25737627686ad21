// SPDX-License-Identifier: MIT
#include "validation/schema_cache.h"

namespace xmldom::validation {
namespace {

// Looks up a schema set under a text key, compiles it on a miss or after a file it read has
// changed, and stores the result. The lock covers each table access but not the compile, so two
// threads that miss the same key may both compile it; the later store replaces the earlier one and
// each caller keeps the schema it built.
std::string KeyOf(const std::vector<ResolvedSchema>& set) {
  std::string key;
  for (const ResolvedSchema& schema : set) {
    // The N and - marks keep an empty namespace apart from none.
    key += schema.namespaceURI ? "N" + *schema.namespaceURI : std::string("-");
    key += (schema.inMemory ? "\nM" : "\nF") + schema.path + '\n';
  }
  return key;
}

}  // namespace

SchemaCache& SchemaCache::Instance() {
  static SchemaCache cache;
  return cache;
}

SharedSchema SchemaCache::Get(const std::vector<ResolvedSchema>& set, std::string& failure) {
  const std::string key = KeyOf(set);
  if (SharedSchema schema = Cached(key)) return schema;
  CompiledSchema compiled = CompileSchemaSet(set, m_memory);
  if (!compiled.schema) {
    // Drops any outdated entry. Failures are not cached, so the next call compiles again.
    Forget(key);
    failure = std::move(compiled.failure);
    return nullptr;
  }
  Entry entry{SharedSchema(compiled.schema.release(), xmlSchemaFree), std::move(compiled.files)};
  SharedSchema schema = entry.schema;
  Store(key, std::move(entry));
  return schema;
}

SharedSchema SchemaCache::Cached(const std::string& key) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  const auto found = m_entries.find(key);
  if (found == m_entries.end() || !shared::StampsUnchanged(found->second.files)) return nullptr;
  return found->second.schema;
}

void SchemaCache::Store(const std::string& key, Entry entry) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.insert_or_assign(key, std::move(entry));
}

void SchemaCache::Forget(const std::string& key) {
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_entries.erase(key);
}

}  // namespace xmldom::validation
