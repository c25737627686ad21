// SPDX-License-Identifier: MIT
// Writes a node through a libxml2 save context with the service's rules:
// a document as its top-level nodes each followed by a newline, never with
// libxml2's own declaration; an element with namespace fixup; a document
// type with an internal subset that parses back (io/internal_subset_writer.h).
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <string>

#include "io/indentation.h"
#include "ostrel/com/hresult.h"

namespace xmldom::io {

// How the declaration node (a processing instruction "xml") is written.
enum class DeclarationForm {
  AsStored,         // save: the declaration names the file's encoding
  WithoutEncoding,  // the `xml` property: Unicode text, encoding dropped unless UTF-16
};

// Save contexts for WriteNode: no declaration, no indentation.
constexpr int kSaveOptions = XML_SAVE_NO_DECL | XML_SAVE_AS_XML;

// S_OK, E_OUTOFMEMORY, or E_FAIL when libxml2 reports a write failure.
// `after_declaration` follows a document's declaration instead of the newline
// after every other top-level node. Indented, an element (a document's
// element) is laid out from depth 0 (io/indentation.h).
com::HRESULT WriteNode(xmlSaveCtxtPtr save, xmlNodePtr node, DeclarationForm form,
                       const char* after_declaration = "\n", Layout layout = Layout::AsBuilt) noexcept;

// For a document written in parts (the record writer): `node` as it stands
// in its tree at `depth`, with its own declarations only, those of its
// ancestors being written around it; and markup of our own (UTF-8), through
// the context's encoder like everything else.
com::HRESULT WriteInPlace(xmlSaveCtxtPtr save, xmlNodePtr node, int depth = 0,
                          Layout layout = Layout::AsBuilt) noexcept;
com::HRESULT WriteMarkup(xmlSaveCtxtPtr save, const std::string& markup) noexcept;

}  // namespace xmldom::io
