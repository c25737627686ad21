// SPDX-License-Identifier: MIT
// libxml2 and libxslt set themselves up lazily, and that set-up is not safe
// when two threads do it at once (both can wait forever on libxml2's lock).
// Everything the DOM service uses is therefore set up once, up front, by the
// first thread that needs it.
#pragma once

namespace xmldom::shared {

// Initialises the parser (threads, dictionaries, encodings, XPath), the XML
// Schema built-in types, libxslt, the EXSLT extensions and the default XML
// catalogs, once per process.
// Cheap after the first call.
void EnsureLibrariesInitialised() noexcept;

}  // namespace xmldom::shared
