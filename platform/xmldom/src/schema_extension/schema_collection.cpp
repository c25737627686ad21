// SPDX-License-Identifier: MIT
#include "ostrel/xmldom/schema_collection.h"

#include <new>

#include "schema_extension/schema_collection_object.h"
#include "shared/allocation_watch.h"
#include "validation/schema_collection.h"

namespace xmldom {

// Compiles root schema files and in-memory documents into one collection and hands it out as a new
// object. The outcome is S_OK with `*out` set, S_FALSE when Compile gives no collection, or
// E_OUTOFMEMORY; `*out` is null in the latter two.
com::HRESULT CreateSchemaCollection(const std::vector<SSchemaFile>& roots,
                                    const std::vector<SSchemaDocument>& documents,
                                    const std::vector<std::optional<std::string>>& namespaces,
                                    IXMLDOMSchemaCollection** out, std::string& failure) noexcept try {
  if (out == nullptr) return com::E_POINTER;
  *out = nullptr;
  // Must exist before Compile runs, so that allocation failures during it are noticed even when
  // they raise no exception.
  const shared::ScopedAllocationWatch allocations;
  std::vector<validation::ResolvedSchema> set;
  set.reserve(roots.size());
  for (const SSchemaFile& root : roots) set.push_back({root.targetNamespace, root.path, true});
  std::vector<validation::CollectionDocument> texts;
  texts.reserve(documents.size());
  for (const SSchemaDocument& document : documents) texts.push_back({document.location, document.text});
  std::shared_ptr<const validation::SchemaCollection> collection =
      validation::SchemaCollection::Compile(std::move(set), texts, namespaces, failure);
  // Comes before the null test so that running out of memory is not reported as S_FALSE, and a
  // collection built despite a failed allocation is dropped.
  if (allocations.failed()) return com::E_OUTOFMEMORY;
  if (!collection) return com::S_FALSE;
  *out = new schema::SchemaCollectionObject(std::move(collection));
  return com::S_OK;
} catch (const std::bad_alloc&) {
  return com::E_OUTOFMEMORY;
}

}  // namespace xmldom
