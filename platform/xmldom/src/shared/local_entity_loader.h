// SPDX-License-Identifier: MIT
// While one of these guards lives, the resources libxml2 opens by itself on
// this thread are read from memory (documents the guard is given, and the
// schemas the service knows) or from local files only (locations resolved
// like schema locations: catalogs first, never the network). The guard
// remembers which files were read and which locations were refused.
#pragma once

#include <string>
#include <vector>

#include "shared/entity_loader_dispatch.h"
#include "shared/file_stamp.h"
#include "shared/memory_documents.h"

namespace xmldom::shared {

class ScopedLocalEntityLoader final : public shared::ScopedEntityLoader {
 public:
  // `memory`, when given, is looked up first by the exact location libxml2
  // asks for; it must outlive the guard.
  explicit ScopedLocalEntityLoader(const MemoryDocuments* memory = nullptr) noexcept : m_memory(memory) {}

  xmlParserInputPtr Load(const char* url, const char* id, xmlParserCtxtPtr context) override;

  const std::vector<FileStamp>& files_read() const noexcept { return m_filesRead; }
  // The first refusal, naming the location; empty when none.
  const std::string& first_refusal() const noexcept { return m_firstRefusal; }

 private:
  const MemoryDocuments* m_memory;
  std::vector<FileStamp> m_filesRead;
  std::string m_firstRefusal;
};

}  // namespace xmldom::shared
