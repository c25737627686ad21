// SPDX-License-Identifier: MIT
// Owning handles for the libxml2 objects the raw cases use.
#pragma once

#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlwriter.h>
#include <libxslt/xsltInternals.h>

#include <memory>
#include <string_view>

namespace orders_bench {

// The deleters are function objects, so a handle's type fixes how it is freed and no function
// pointer has to be supplied. unique_ptr does not call them for null.
struct XmlDocFree {
  void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
// For text that libxml2 hands over to the caller, as xmlNodeGetContent does; text still owned by a
// node must not go in here.
struct XmlCharFree {
  void operator()(xmlChar* text) const { xmlFree(text); }
};
struct SchemaFree {
  void operator()(xmlSchema* schema) const { xmlSchemaFree(schema); }
};
struct SchemaParserFree {
  void operator()(xmlSchemaParserCtxt* context) const { xmlSchemaFreeParserCtxt(context); }
};
struct SchemaValidatorFree {
  void operator()(xmlSchemaValidCtxt* context) const { xmlSchemaFreeValidCtxt(context); }
};

struct TextReaderFree {
  void operator()(xmlTextReader* reader) const { xmlFreeTextReader(reader); }
};
// Freeing the writer also closes its output file.
struct TextWriterFree {
  void operator()(xmlTextWriter* writer) const { xmlFreeTextWriter(writer); }
};

struct StylesheetFree {
  void operator()(xsltStylesheet* style) const { xsltFreeStylesheet(style); }
};

using XmlDoc = std::unique_ptr<xmlDoc, XmlDocFree>;
using TextReader = std::unique_ptr<xmlTextReader, TextReaderFree>;
using TextWriter = std::unique_ptr<xmlTextWriter, TextWriterFree>;
using Stylesheet = std::unique_ptr<xsltStylesheet, StylesheetFree>;
using XmlText = std::unique_ptr<xmlChar, XmlCharFree>;
using Schema = std::unique_ptr<xmlSchema, SchemaFree>;
using SchemaParser = std::unique_ptr<xmlSchemaParserCtxt, SchemaParserFree>;
using SchemaValidator = std::unique_ptr<xmlSchemaValidCtxt, SchemaValidatorFree>;

// Passes on the pointer and drops the length, so the text must end in a null byte; a view of part
// of a string would be read past its end.
inline const xmlChar* Chars(std::string_view text) { return reinterpret_cast<const xmlChar*>(text.data()); }
// A null handle, as for an absent attribute, gives an empty view. The view borrows the text and
// must not outlive the handle.
inline std::string_view View(const XmlText& text) {
  return text ? std::string_view(reinterpret_cast<const char*>(text.get())) : std::string_view();
}

}  // namespace orders_bench
