// SPDX-License-Identifier: MIT
// Parsing and serialisation for the DOM service, on plain libxml2 trees.
//
// Contract with the node layer (tree/ and objects/):
// - A parsed document that had an XML declaration gets a processing
//   instruction named "xml" as its first child, whose content is the
//   declaration's pseudo-attributes as written (version, encoding,
//   standalone). One without has none.
// - The trees it writes keep the namespace invariant (tree/namespaces.h).
//   Serialisation relies on it and never changes the tree it writes
//   (temporary declarations for a subtree written alone are removed again
//   before returning).
// - Every libxml2 message is captured; nothing reaches standard error, and no
//   process-wide libxml2 setting is changed for good.
// All strings are UTF-8.
#pragma once

#include <libxml/tree.h>

#include <string>
#include <string_view>

#include "io/indentation.h"
#include "ostrel/com/hresult.h"

namespace xmldom::io {

struct ParseOptions {
  bool preserveWhiteSpace = false;  // false drops whitespace-only text at parse
  bool validateOnParse = false;     // check against an internal DTD subset when there is one
};

// Codes of a failed parse.
constexpr com::HRESULT kParseErrorMalformed = static_cast<com::HRESULT>(0xC00CE500u);  // not well-formed XML
constexpr com::HRESULT kParseErrorInvalid =
    static_cast<com::HRESULT>(0xC00CE501u);  // breaks its internal DTD
constexpr com::HRESULT kParseErrorResourceNotFound =
    static_cast<com::HRESULT>(0x800C0005u);  // unreadable file
constexpr com::HRESULT kParseErrorUnsupportedLocation =
    static_cast<com::HRESULT>(0x800C000Du);  // not a local file

// What the parse-error object reports. error_code 0 means no error.
// reason reads "<libxml2's message> (line L, column C)"; the position part is
// "(line L)" when only the line is known and absent when neither is. For an
// unreadable file or a refused location it names the location and the cause.
struct ParseError {
  com::HRESULT errorCode = 0;
  std::string reason;  // libxml2's first message, with its line and column
  std::string url;
  std::string srcText;
  int line = 0;
  int linepos = 0;
  int filepos = 0;
};

// The parsed document (owned by the caller, freed with xmlFreeDoc) or null
// with `error` filled in.
struct ParseResult {
  xmlDocPtr doc = nullptr;
  ParseError error;
  // ParseFile, parsed: the absolute path of the file read (a file: URL
  // decoded), against which the document's relative locations resolve.
  // libxml2's doc->URL holds the same location URI-escaped ("a b" as "a%20b").
  std::string path;
};

// A local path or file: URL; anything else fails with a clear reason.
ParseResult ParseFile(std::string_view location, const ParseOptions& options);
// The loadXML string: an encoding declared inside it is ignored (but kept in
// the declaration node). A surrogate without its pair is a parse error with
// its position, like any other character the text cannot hold.
ParseResult ParseText(std::u16string_view utf16, const ParseOptions& options);

// The `xml` property: the markup of the node's subtree with namespace fixup.
// For a document: each top-level node followed by a newline, the declaration
// without its encoding pseudo-attribute (UTF-16 kept). For an attribute: its
// name="value" form. Fails (with `error`) only on allocation failure.
// Indented: laid out as io/indentation.h says, the node at depth 0.
com::HRESULT SerializeNode(const xmlNode* node, std::string& out, std::string& error,
                           Layout layout = Layout::AsBuilt);

// Writes the whole document to `path` in the encoding the declaration names
// (UTF-8 when none), through a temporary file renamed over the target
// (io/atomic_file_replacement.h). Characters the encoding cannot hold become
// character references in text and attribute values. What would not load
// again fails the save before anything is written: an unknown encoding, one
// the parser cannot read back, a malformed declaration, a character a name
// cannot hold in the encoding, content beyond the parser's limits
// (io/reload_limits.h). A target the caller may not write is E_ACCESSDENIED.
com::HRESULT SaveDocument(const xmlDoc* doc, std::string_view path, std::string& error,
                          Layout layout = Layout::AsBuilt);

}  // namespace xmldom::io
