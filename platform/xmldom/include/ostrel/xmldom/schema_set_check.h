// SPDX-License-Identifier: MIT
// The DOM service's own resolution and compilation of XML Schema sets, for
// tools that must accept exactly the schemas its validation accepts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/com/hresult.h"
#include "ostrel/xmldom.h"

namespace xmldom {

// `location` as validation resolves a schema location: XML catalogs first
// (XML_CATALOG_FILES, else the system catalog), then file: URLs and paths
// relative to `baseUrl` (the location of the document that names it; empty
// means the current directory). Nothing is read from the network. S_OK with
// the absolute path of an existing local file in `path`; S_FALSE with the
// reason, naming the location, in `failure`; E_OUTOFMEMORY.
OSTREL_XMLDOM_API com::HRESULT ResolveSchemaLocation(std::string_view location, std::string_view baseUrl,
                                                     std::string& path, std::string& failure) noexcept;

struct SSchemaFile {
  std::optional<std::string> targetNamespace;  // none: a schema without target namespace
  std::string path;                            // a local file
};

// Compiles the files as one schema set exactly as validation does (the same
// resolution of includes and imports, the same refusal of anything not
// local). S_OK when it compiles; S_FALSE with the validator's reason in
// `failure` when it does not; E_OUTOFMEMORY.
OSTREL_XMLDOM_API com::HRESULT CompileSchemaSet(const std::vector<SSchemaFile>& files,
                                                std::string& failure) noexcept;

}  // namespace xmldom
