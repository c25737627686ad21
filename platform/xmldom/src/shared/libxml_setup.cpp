// SPDX-License-Identifier: MIT
#include "shared/libxml_setup.h"

#include <libexslt/exslt.h>
#include <libxml/parser.h>
#include <libxml/xmlschemastypes.h>
#include <libxslt/xslt.h>

#include <mutex>

#include "shared/location_resolver.h"

namespace xmldom::shared {

void EnsureLibrariesInitialised() noexcept {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Not part of xmlInitParser in libxml2 2.9; done on first use without a lock.
    xmlSchemaInitTypes();
    xsltInit();
    // EXSLT's elements and functions, exsl:document among them, so that a
    // stylesheet using them compiles and the security preferences refuse writes.
    exsltRegisterAll();
    // Before any document exists: libxml2 would read them lazily, without a lock.
    LoadDefaultCatalogs();
  });
}

}  // namespace xmldom::shared
