// libxml2's external entity loader is process-wide; while one of these guards
// lives it is replaced by one that reads local files only (locations resolved
// like schema locations: catalogs first, never the network), and the previous
// loader comes back afterwards. The guard remembers which files were read and
// which locations were refused.
#pragma once

#include <libxml/parser.h>

#include <string>
#include <vector>

#include "shared/file_stamp.h"

namespace xmldom::shared {

class ScopedLocalEntityLoader {
 public:
  ScopedLocalEntityLoader();
  ~ScopedLocalEntityLoader();
  ScopedLocalEntityLoader(const ScopedLocalEntityLoader&) = delete;
  ScopedLocalEntityLoader& operator=(const ScopedLocalEntityLoader&) = delete;

  const std::vector<FileStamp>& files_read() const noexcept { return files_read_; }
  // The first refusal, naming the location; empty when none.
  const std::string& first_refusal() const noexcept { return first_refusal_; }

 private:
  static xmlParserInputPtr Load(const char* url, const char* id, xmlParserCtxtPtr context);
  xmlParserInputPtr LoadLocal(const char* url, const char* id, xmlParserCtxtPtr context);

  xmlExternalEntityLoader previous_;
  ScopedLocalEntityLoader* outer_;
  std::vector<FileStamp> files_read_;
  std::string first_refusal_;
};

}  // namespace xmldom::shared
