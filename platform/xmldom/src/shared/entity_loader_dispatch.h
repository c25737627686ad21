// SPDX-License-Identifier: MIT
// libxml2 2.9 has one external entity loader for the whole process. The DOM
// service installs its own once and leaves it there: a thread inside one of
// our calls is served by its innermost ScopedEntityLoader, every other load
// (another thread's, a host program's own use of libxml2) goes to the loader
// that was installed before. A host that installs a loader of its own after
// our first call has it wrapped the same way at our next call.
#pragma once

#include <libxml/parser.h>

namespace xmldom::shared {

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

}  // namespace xmldom::shared
