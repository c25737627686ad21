// Owning pointers for the libxml2 resources the parsing and saving code holds.
#pragma once

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlsave.h>

#include <memory>

namespace xmldom::io {

// Calls libxml2's own free function; unique_ptr never passes it a null pointer.
template <auto Free>
struct FreedBy {
  template <class T>
  void operator()(T* resource) const noexcept {
    Free(resource);
  }
};

using OwnedDoc = std::unique_ptr<xmlDoc, FreedBy<xmlFreeDoc>>;
using OwnedNode = std::unique_ptr<xmlNode, FreedBy<xmlFreeNode>>;
using OwnedParserContext = std::unique_ptr<xmlParserCtxt, FreedBy<xmlFreeParserCtxt>>;
using OwnedValidContext = std::unique_ptr<xmlValidCtxt, FreedBy<xmlFreeValidCtxt>>;
using OwnedBuffer = std::unique_ptr<xmlBuffer, FreedBy<xmlBufferFree>>;
using OwnedEncoder = std::unique_ptr<xmlCharEncodingHandler, FreedBy<xmlCharEncCloseFunc>>;
using OwnedSaveContext = std::unique_ptr<xmlSaveCtxt, FreedBy<xmlSaveClose>>;

}  // namespace xmldom::io
