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
// (XML_CATALOG_FILES, else the system catalog), then the schemas the service
// knows without reading them (KnownSchemaText), then file: URLs and paths
// relative to `baseUrl` (the location of the document that names it; empty
// means the current directory). Nothing is read from the network. S_OK with
// the absolute path of an existing local file in `path`, or for a known
// schema its location; S_FALSE with the reason, naming the location, in
// `failure`; E_OUTOFMEMORY.
OSTREL_XMLDOM_API com::HRESULT ResolveSchemaLocation(std::string_view location, std::string_view baseUrl,
                                                     std::string& path, std::string& failure) noexcept;

// The text of a schema the service knows without network, where no catalog
// maps its location: the XML namespace's (xml:lang, xml:space, xml:base,
// xml:id) for the W3C's URLs of it (http://www.w3.org/2001/xml.xsd and its
// dated versions). Nothing for any other location.
OSTREL_XMLDOM_API std::optional<std::string_view> KnownSchemaText(std::string_view location) noexcept;

struct SSchemaFile {
  std::optional<std::string> targetNamespace;  // none: a schema without target namespace
  // A local file or a known schema's location (for CreateSchemaCollection:
  // the location of one of its documents).
  std::string path;
};

// Compiles the files as one schema set exactly as validation does (the same
// resolution of includes and imports, the same refusal of anything not
// local). S_OK when it compiles; S_FALSE with the validator's reason in
// `failure` when it does not; E_OUTOFMEMORY.
OSTREL_XMLDOM_API com::HRESULT CompileSchemaSet(const std::vector<SSchemaFile>& files,
                                                std::string& failure) noexcept;

}  // namespace xmldom
