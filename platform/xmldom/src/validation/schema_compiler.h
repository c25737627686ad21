// SPDX-License-Identifier: MIT
// Compiles the schemas an instance names into one libxml2 schema.
#pragma once

#include <libxml/xmlschemas.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/file_stamp.h"
#include "shared/libxml_owned.h"
#include "shared/memory_documents.h"

namespace xmldom::validation {

using SchemaPtr = shared::Owned<xmlSchema, xmlSchemaFree>;

struct ResolvedSchema {
  std::optional<std::string> namespaceURI;  // nothing: the no-namespace schema
  // An absolute local path; with `in_memory` the location of a document
  // held in memory (a collection's or a built-in schema), given as it is.
  std::string path;
  bool inMemory = false;
};

struct CompiledSchema {
  SchemaPtr schema;
  std::vector<shared::FileStamp> files;  // every file read, imports and includes too
  std::string failure;                   // why there is no schema
};

// One schema is compiled directly; several become one set through an
// in-memory wrapper that imports each namespace and includes the
// no-namespace schema. What they refer to is read from `memory` where it
// holds the location, else from built-in schemas and local files only.
CompiledSchema CompileSchemaSet(const std::vector<ResolvedSchema>& set,
                                const shared::MemoryDocuments* memory = nullptr);

}  // namespace xmldom::validation
