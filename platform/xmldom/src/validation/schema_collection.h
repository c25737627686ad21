// SPDX-License-Identifier: MIT
// A schema collection: schema documents held in memory, compiled once into
// one schema, and the namespaces that schema governs. A document validated
// with a collection is checked against it for those namespaces whatever its
// schema-location hints say; its hints for other namespaces are joined to
// the collection (one compile per set of hinted files, kept while those
// files do not change).
//
// Immutable once made but for that cache, which is behind a lock: any number
// of threads may validate with one collection at once.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ostrel/com/unknown.h"
#include "shared/memory_documents.h"
#include "validation/schema_cache.h"
#include "validation/schema_compiler.h"

namespace xmldom::validation {

struct CollectionDocument {
  std::string location;  // how the other documents name it
  std::string text;      // UTF-8 markup
};

class SchemaCollection {
 public:
  // Compiles `roots` (each the location of one of `documents`, in_memory) as
  // CompileSchemaSet compiles files. What the documents include and import
  // comes from among them (or the built-in schemas), never from a file: a
  // reference to anything else fails the compile. Null with `failure` set
  // when they do not compile.
  static std::shared_ptr<const SchemaCollection> Compile(std::vector<ResolvedSchema> roots,
                                                         const std::vector<CollectionDocument>& documents,
                                                         std::vector<std::optional<std::string>> namespaces,
                                                         std::string& failure);

  SchemaCollection(const SchemaCollection&) = delete;
  SchemaCollection& operator=(const SchemaCollection&) = delete;

  // The namespaces it governs (nothing: no namespace), in the order given.
  const std::vector<std::optional<std::string>>& namespaces() const noexcept { return m_namespaces; }
  bool Governs(const std::optional<std::string>& namespace_uri) const;
  // The compiled collection, for validation contexts and readers.
  const SharedSchema& schema() const noexcept { return m_schema; }
  // The collection with `others` (local files for namespaces it does not
  // govern) as one schema set; null with `failure` set when that set cannot
  // be read or compiled.
  SharedSchema JoinedWith(const std::vector<ResolvedSchema>& others, std::string& failure) const;

 private:
  SchemaCollection() = default;

  shared::MemoryDocuments m_documents;
  std::vector<ResolvedSchema> m_roots;
  std::vector<std::optional<std::string>> m_namespaces;
  SharedSchema m_schema;
  mutable SchemaCache m_joined{&m_documents};
};

// Asked of a schema collection object (IXMLDOMSchemaCollection made by the
// DOM service), QueryInterface answers a borrowed pointer (no reference
// added) to its SchemaCollection, which lives as long as the object; other
// objects refuse the IID.
constexpr com::IID kSchemaCollectionContentIid{
    0x0b5e7c31, 0x9d42, 0x4f6a, {0x8c, 0x17, 0x2e, 0x61, 0xa9, 0x4d, 0x70, 0x3b}};

}  // namespace xmldom::validation
