// SPDX-License-Identifier: MIT
// Validation while a stream reads: libxml2's validator plugged into the
// parser's SAX events (as xmlTextReaderSetSchema plugs it into a reader's),
// against the schema validate would assemble for the document. The schema
// depends on the document element's schema-location hints, so it is
// plugged when the document element starts, and given that start event
// itself then.
#pragma once

#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ostrel/xmldom/record_stream.h"
#include "shared/libxml_owned.h"
#include "validation/validation.h"

namespace xmldom::streaming {

class StreamValidator {
 public:
  // `schemas`: the collection of the settings (null for none); `base_url`:
  // the file read, against which hints resolve.
  StreamValidator(const validation::SchemaCollection* schemas, bool skip_unreadable_lax,
                  std::string base_url);
  ~StreamValidator();
  StreamValidator(const StreamValidator&) = delete;
  StreamValidator& operator=(const StreamValidator&) = delete;

  // At the start of the document element `root` (just built in `ctxt`'s
  // tree): assembles the schema and plugs the validator into `ctxt`, whose
  // validity messages then go to `on_error` with `data`. Without a schema
  // the document is unchecked (Unavailable) and nothing is plugged. Throws
  // std::bad_alloc.
  void Plug(xmlParserCtxtPtr ctxt, const xmlNode* root, xmlStructuredErrorFunc on_error, void* data);
  bool plugged() const noexcept { return m_plug != nullptr; }

  // The line the validator's messages name until the next call: `line`, or
  // 0 for where the parser is. At an element's end it is the line the
  // element started on, as validate names an element.
  void LocateAt(std::int64_t line) noexcept { m_line = line; }

  // Why the document cannot be checked (the schemas could not be
  // assembled), or nothing.
  const std::optional<SRecordProblem>& unavailable() const noexcept { return m_unavailable; }
  // A validity message as a problem: the validator's message with its line,
  // or, when it shows content that needed a schema left out, why that
  // schema could not be read.
  SRecordProblem ProblemOf(const xmlError& error) const;
  // The schemas left out ("namespace location" pairs), unless one was needed.
  std::string Skipped() const;
  // Whether a problem showed a left-out schema was needed.
  bool needed_left_out() const noexcept { return m_neededLeftOut; }

 private:
  static int Locate(void* self, const char** file, unsigned long* line);

  const validation::SchemaCollection* m_schemas;
  bool m_skipUnreadableLax;
  std::string m_baseURL;
  xmlParserCtxtPtr m_ctxt = nullptr;
  std::int64_t m_line = 0;
  validation::SharedSchema m_schema;
  std::vector<validation::LeftOutSchema> m_leftOut;
  shared::Owned<xmlSchemaValidCtxt, xmlSchemaFreeValidCtxt> m_context;
  xmlSchemaSAXPlugPtr m_plug = nullptr;
  std::optional<SRecordProblem> m_unavailable;
  mutable bool m_neededLeftOut = false;
};

}  // namespace xmldom::streaming
