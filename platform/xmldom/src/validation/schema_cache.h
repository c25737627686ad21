// SPDX-License-Identifier: MIT
// Compiled schemas, kept for the life of the process and keyed by their
// resolved locations; an entry is compiled anew when any file it read has
// changed (modification time or size).
//
// Shared by every thread: the table is behind a lock, and a schema is handed
// out with shared ownership, so one replaced while another thread still
// validates against it lives until that validation is done. Compiling
// happens outside the lock (libxml2 validates against one compiled schema
// from several contexts at once; it is not changed by validation).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "validation/schema_compiler.h"

namespace xmldom::validation {

using SharedSchema = std::shared_ptr<xmlSchema>;

class SchemaCache {
 public:
  static SchemaCache& Instance();

  // The schema for `set`, or null with `failure` set.
  SharedSchema Get(const std::vector<ResolvedSchema>& set, std::string& failure);

 private:
  struct Entry {
    SharedSchema schema;
    std::vector<shared::FileStamp> files;
  };

  SharedSchema Cached(const std::string& key);
  void Store(const std::string& key, Entry entry);
  void Forget(const std::string& key);

  std::mutex mutex_;
  std::map<std::string, Entry> entries_;
};

}  // namespace xmldom::validation
