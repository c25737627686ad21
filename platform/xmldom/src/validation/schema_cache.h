// Compiled schemas, kept for the life of the process and keyed by their
// resolved locations; an entry is compiled anew when any file it read has
// changed (modification time or size).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "validation/schema_compiler.h"

namespace xmldom::validation {

class SchemaCache {
 public:
  static SchemaCache& Instance();

  // The schema for `set`, owned by the cache, or null with `failure` set.
  xmlSchemaPtr Get(const std::vector<ResolvedSchema>& set, std::string& failure);

 private:
  struct Entry {
    SchemaPtr schema;
    std::vector<shared::FileStamp> files;
  };

  std::map<std::string, Entry> entries_;
};

}  // namespace xmldom::validation
