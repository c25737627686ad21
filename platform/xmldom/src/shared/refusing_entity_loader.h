// While alive, libxml2 may open no external entity, DTD or other resource by
// itself: the service reads the documents it means to load on its own.
//
// libxml2 2.9 has only a process-wide loader hook, so it is installed around
// our own calls and the previous loader (perhaps a host program's) restored.
#pragma once

#include <libxml/parserInternals.h>

namespace xmldom::shared {

class ScopedRefusingEntityLoader {
 public:
  ScopedRefusingEntityLoader() noexcept;
  ~ScopedRefusingEntityLoader();
  ScopedRefusingEntityLoader(const ScopedRefusingEntityLoader&) = delete;
  ScopedRefusingEntityLoader& operator=(const ScopedRefusingEntityLoader&) = delete;

 private:
  xmlExternalEntityLoader previous_;
};

}  // namespace xmldom::shared
