// SPDX-License-Identifier: MIT
// Compiled schemas, keyed by their resolved locations; an entry is compiled
// anew when any file it read has changed (modification time or size). The
// process-wide cache serves documents validated by their hints; a schema
// collection keeps one of its own for its schemas joined by hinted ones.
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
  // What the sets refer to is read from `memory` where it holds the
  // location (it must outlive the cache).
  explicit SchemaCache(const shared::MemoryDocuments* memory = nullptr) noexcept : m_memory(memory) {}
  SchemaCache(const SchemaCache&) = delete;
  SchemaCache& operator=(const SchemaCache&) = delete;

  // Kept for the life of the process.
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

  const shared::MemoryDocuments* m_memory;
  std::mutex m_mutex;
  std::map<std::string, Entry> m_entries;
};

}  // namespace xmldom::validation
