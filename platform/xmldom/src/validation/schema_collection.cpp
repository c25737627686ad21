// SPDX-License-Identifier: MIT
#include "validation/schema_collection.h"

#include <algorithm>

#include "shared/quoted.h"

namespace xmldom::validation {

// Builds a collection in one pass and answers queries on it afterwards. The documents go into the
// new object before the compile, because the compiler looks locations up there, and the same store
// later serves the joined sets. A failed compile, or one that read a file from disk, yields null,
// so a caller only receives a collection whose schema and namespaces are filled in.
std::shared_ptr<const SchemaCollection> SchemaCollection::Compile(
    std::vector<ResolvedSchema> roots, const std::vector<CollectionDocument>& documents,
    std::vector<std::optional<std::string>> namespaces, std::string& failure) {
  std::shared_ptr<SchemaCollection> collection(new SchemaCollection());
  for (const CollectionDocument& document : documents)
    collection->m_documents.Add(document.location, document.text);
  CompiledSchema compiled = CompileSchemaSet(roots, &collection->m_documents);
  if (!compiled.schema) {
    failure = std::move(compiled.failure);
    return nullptr;
  }
  // Read from disk, the collection would depend on where the program runs.
  if (!compiled.files.empty()) {
    failure = "The schema collection refers to " + shared::Quoted(compiled.files.front().path) +
              ", which is not one of its documents";
    return nullptr;
  }
  collection->m_schema = SharedSchema(compiled.schema.release(), xmlSchemaFree);
  collection->m_roots = std::move(roots);
  collection->m_namespaces = std::move(namespaces);
  return collection;
}

bool SchemaCollection::Governs(const std::optional<std::string>& namespace_uri) const {
  // An empty optional equals only another empty optional, so no namespace and an empty string stay
  // distinct.
  return std::find(m_namespaces.begin(), m_namespaces.end(), namespace_uri) != m_namespaces.end();
}

SharedSchema SchemaCollection::JoinedWith(const std::vector<ResolvedSchema>& others,
                                          std::string& failure) const {
  // The order of the set enters the cache key, so the same hints in another order are compiled
  // separately.
  std::vector<ResolvedSchema> set = m_roots;
  set.insert(set.end(), others.begin(), others.end());
  return m_joined.Get(set, failure);
}

}  // namespace xmldom::validation
