// SPDX-License-Identifier: MIT
// The library answers with the version it was built as, whatever headers the
// caller was compiled with.
#include "ostrel/version.h"

namespace ostrel {

const char* GetLibraryVersion() noexcept { return OSTREL_XML_VERSION_STRING; }

int GetLibraryVersionNumber() noexcept { return OSTREL_XML_VERSION; }

}  // namespace ostrel
