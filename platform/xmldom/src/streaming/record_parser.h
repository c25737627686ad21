// SPDX-License-Identifier: MIT
// The engine of a record stream: libxml2's push parser, fed the file a
// chunk at a time, building its tree with libxml2's own SAX2 handlers (as
// xmlTextReader does) under the service's parser rules, and handlers of ours
// around them that follow the record paths. Each record, at its end, leaves
// the parser's tree for a document of its own; each outside element joins
// the context document; what passed between them is freed. So the parser's
// tree never holds more than the open containers and one element being read.
//
// Why not xmlTextReader itself: the reader keeps its parser context to
// itself (libxml2 2.9 has no call that gives it), and with it the handlers
// the service's rules sit in (the text-node limit, the error capture, the
// parameter-entity references); it reports schema errors with no node, after
// reading up to 512 bytes beyond the element it hands out, so a problem
// cannot be told to belong to the record or to the next one; and a record it
// expands belongs to its tree, so handing it over means copying it (half as
// much again as reading it). The push parser is what the reader runs on.
//
// Problems found by validation belong to the element being read when the
// validator reports them: the record or outside element open at that moment,
// else the innermost container (at its start tag while its Enter event is
// the last one made, later to its Leave). The validator sees each event after
// our handler for it, so the end of an element is acted on when the next
// event comes, by then its end has been validated.
#pragma once

#include <libxml/parser.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/file_input.h"
#include "objects/document.h"
#include "ostrel/xmldom/record_stream.h"
#include "shared/error_capture.h"
#include "shared/libxml_owned.h"
#include "streaming/record_paths.h"
#include "streaming/stream_validator.h"

namespace xmldom::streaming {

using com::E_FAIL;
using com::E_OUTOFMEMORY;
using com::HRESULT;
using com::S_FALSE;
using com::S_OK;

// An event, made as the parse goes and handed out in order. The context
// document changes as the events are handed out, not as they are made (the
// parse runs a chunk ahead): an Enter or Outside element waits, unlinked,
// until its event comes.
struct StreamEvent {
  ERecordEvent kind = ERecordEvent::End;
  std::int32_t depth = 0;
  std::int32_t path = -1;
  std::int64_t line = 0;
  xmlNodePtr element = nullptr;          // Enter, Outside, Leave: in the context document
  com::ComPtr<IXMLDOMDocument2> record;  // Record
  std::optional<SRecordProblem> problem;
  shared::OwnedNode waiting;   // Enter, Outside: `element`, until it joins...
  xmlNodePtr joins = nullptr;  // ...this parent in the context document
};

class RecordParser {
 public:
  // `validator` null: no validation.
  RecordParser(std::vector<CRecordPath> paths, std::unique_ptr<StreamValidator> validator);
  ~RecordParser();
  RecordParser(const RecordParser&) = delete;
  RecordParser& operator=(const RecordParser&) = delete;

  // Opens `path` (a local path, resolved); E_FAIL with `reason` when it is
  // no readable regular file. Throws std::bad_alloc.
  HRESULT Open(const std::string& path, std::string& reason);

  // The next event into `event`, parsing as far as needed. A failure (the
  // document is not well-formed, the file cannot be read, memory ran out)
  // comes after every event before it, with `reason`, and stays.
  HRESULT Next(StreamEvent& event, std::string& reason);

  objects::Document& context() noexcept { return *m_contextDocument; }
  ERecordValidity validity() const noexcept;
  std::string skipped() const;
  // The first problem of the whole document.
  const std::optional<SRecordProblem>& first_problem() const noexcept { return m_firstProblem; }

 private:
  // An element on the way to records, open.
  struct Container {
    xmlNodePtr parsed;  // in the parser's tree
    xmlNodePtr copy;    // its start, in the context document
    PathSet paths;
    std::int32_t path;
    std::int64_t line;
    StreamEvent* enter;                   // its Enter event while that is the last one made
    std::optional<SRecordProblem> later;  // the first problem after its start tag
  };
  // A record or outside element being read.
  struct Whole {
    ElementRole role;
    xmlNodePtr parsed;
    std::int32_t path;
    std::int64_t line;
    std::optional<SRecordProblem> problem;
  };
  // What ended and waits for the next event to be acted on.
  enum class Ended { Nothing, Whole, Container };

  static RecordParser& Current() noexcept;
  static void OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                             int nb_namespaces, const xmlChar** namespaces, int nb_attributes,
                             int nb_defaulted, const xmlChar** attributes);
  static void OnEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri);
  // Every other event: what ended is acted on first, then libxml2's handler
  // `Field` of m_parsing runs.
  template <auto Field, typename... Args>
  static void AfterEnded(void* ctx, Args... args);
  static void OnParserError(void* data, xmlErrorPtr error);
  static void OnValidityError(void* self, xmlErrorPtr error);

  void InstallHandlers();
  HRESULT Feed(std::string& reason);
  HRESULT CheckParsed(bool first, bool last, std::string& reason);
  std::string CutOffReason() const;
  // Runs a handler's work; an exception stops the parse and is kept.
  template <class Work>
  void Guard(Work&& work) noexcept;

  void Start(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
             int nb_namespaces, const xmlChar** namespaces, int nb_attributes, int nb_defaulted,
             const xmlChar** attributes);
  void StartDocumentElement(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                            int nb_namespaces, const xmlChar** namespaces, int nb_attributes,
                            int nb_defaulted, const xmlChar** attributes);
  void StartChild(xmlNodePtr element);
  void End(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri);
  // Acts on what ended, once its end is validated.
  void ActOnEnded();
  void FinishWhole();
  void FinishContainer();
  void NoteProblem(const xmlError& error);
  void NoteProblem(const SRecordProblem& problem);
  // An element of a namespace holding '*', which validate refuses (see
  // validation/wildcard_namespaces.h), is a problem of its own.
  void CheckNamespace(const xmlNode& element);
  void Enqueue(StreamEvent event);
  void EndDocument();

  RecordPaths m_paths;
  std::unique_ptr<StreamValidator> m_validator;
  io::FileInput m_file;
  std::string m_path;
  std::vector<char> m_buffer;
  shared::OwnedParserContext m_ctxt;
  xmlSAXHandler m_parsing{};  // the handlers ours call: libxml2's, with the service's rules
  shared::ErrorCapture m_capture;
  com::ComPtr<IXMLDOMDocument2> m_context;
  objects::Document* m_contextDocument = nullptr;  // held by m_context

  std::vector<Container> m_open;
  std::optional<Whole> m_whole;
  Ended m_ended = Ended::Nothing;
  bool m_replaying = false;  // the document element's start, given to the validator plugged at it

  std::deque<StreamEvent> m_events;
  bool m_started = false;
  bool m_finished = false;
  bool m_terminating = false;  // the last chunk is being parsed
  bool m_cutOff = false;       // the input ended inside the document
  HRESULT m_failure = S_OK;
  std::string m_failureReason;
  std::optional<SRecordProblem> m_firstProblem;
  bool m_invalid = false;
};

}  // namespace xmldom::streaming
