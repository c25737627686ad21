// SPDX-License-Identifier: MIT
// Owning pointers for the libxml2 and libxslt resources the DOM service holds.
#pragma once

#include <libxml/encoding.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlmemory.h>
#include <libxml/xmlsave.h>

#include <memory>

namespace xmldom::shared {

// Calls the library's own free function; unique_ptr never passes it a null pointer.
template <auto Free>
struct FreedBy {
  template <class T>
  void operator()(T* resource) const noexcept {
    Free(resource);
  }
};

template <class T, auto Free>
using Owned = std::unique_ptr<T, FreedBy<Free>>;

using OwnedDoc = Owned<xmlDoc, xmlFreeDoc>;
using OwnedNode = Owned<xmlNode, xmlFreeNode>;
using OwnedDtd = Owned<xmlDtd, xmlFreeDtd>;
using OwnedParserContext = Owned<xmlParserCtxt, xmlFreeParserCtxt>;
using OwnedValidContext = Owned<xmlValidCtxt, xmlFreeValidCtxt>;
using OwnedBuffer = Owned<xmlBuffer, xmlBufferFree>;
using OwnedEncoder = Owned<xmlCharEncodingHandler, xmlCharEncCloseFunc>;
using OwnedSaveContext = Owned<xmlSaveCtxt, xmlSaveClose>;

// xmlFree is a function pointer variable, not a function, so it gets its own deleter.
struct XmlFree {
  void operator()(void* p) const noexcept { xmlFree(p); }
};

template <class T>
using XmlMallocated = std::unique_ptr<T, XmlFree>;

}  // namespace xmldom::shared
