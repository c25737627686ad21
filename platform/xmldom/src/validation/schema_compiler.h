// SPDX-License-Identifier: MIT
// Compiles the schemas an instance names into one libxml2 schema.
#pragma once

#include <libxml/xmlschemas.h>

#include <optional>
#include <string>
#include <vector>

#include "shared/file_stamp.h"
#include "shared/libxml_owned.h"

namespace xmldom::validation {

using SchemaPtr = shared::Owned<xmlSchema, xmlSchemaFree>;

struct ResolvedSchema {
  std::optional<std::string> namespace_uri;  // nothing: the no-namespace schema
  std::string path;                          // absolute local path
};

struct CompiledSchema {
  SchemaPtr schema;
  std::vector<shared::FileStamp> files;  // every file read, imports and includes too
  std::string failure;                   // why there is no schema
};

// One schema is compiled directly; several become one set through an
// in-memory wrapper that imports each namespace and includes the
// no-namespace schema. Only local files are read.
CompiledSchema CompileSchemaSet(const std::vector<ResolvedSchema>& set);

}  // namespace xmldom::validation
