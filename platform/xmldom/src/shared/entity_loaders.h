// SPDX-License-Identifier: MIT
// The external entity loaders: the process-wide dispatcher libxml2 calls, and
// the two policies a call of ours puts in force on its thread (local files and
// memory only, or nothing at all).
#pragma once

#include <libxml/parser.h>

#include <string>
#include <vector>

#include "shared/file_stamp.h"
#include "shared/memory_documents.h"

namespace xmldom::shared {

// ---- The dispatcher --------------------------------------------------------
// libxml2 2.9 has one external entity loader for the whole process. The DOM
// service installs its own once and leaves it there: a thread inside one of
// our calls is served by its innermost ScopedEntityLoader, every other load
// (another thread's, a host program's own use of libxml2) goes to the loader
// that was installed before. A host that installs a loader of its own after
// our first call has it wrapped the same way at our next call.

// While alive, this thread's external entities, DTDs and other resources
// libxml2 opens by itself are loaded by Load.
class ScopedEntityLoader {
 public:
  ScopedEntityLoader(const ScopedEntityLoader&) = delete;
  ScopedEntityLoader& operator=(const ScopedEntityLoader&) = delete;

  // The input for `url`, or null to refuse it.
  virtual xmlParserInputPtr Load(const char* url, const char* id, xmlParserCtxtPtr context) = 0;

 protected:
  ScopedEntityLoader() noexcept;
  ~ScopedEntityLoader();

 private:
  ScopedEntityLoader* m_outer;
};

// ---- Local files and memory only -------------------------------------------
// While one of these guards lives, the resources libxml2 opens by itself on
// this thread are read from memory (documents the guard is given, and the
// schemas the service knows) or from local files only (locations resolved
// like schema locations: catalogs first, never the network). The guard
// remembers which files were read and which locations were refused.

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

// ---- Nothing at all --------------------------------------------------------
// While alive, libxml2 may open no external entity, DTD or other resource by
// itself on this thread: the service reads the documents it means to load on
// its own.

class ScopedRefusingEntityLoader final : public shared::ScopedEntityLoader {
 public:
  ScopedRefusingEntityLoader() noexcept = default;

  xmlParserInputPtr Load(const char* url, const char* id, xmlParserCtxtPtr context) override;
};

}  // namespace xmldom::shared
