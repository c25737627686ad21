// SPDX-License-Identifier: MIT
// Record streams: a document of any size read one element at a time, in
// memory bounded by its largest element rather than by the document.
//
// The caller names the records by their paths below the document element
// (trk/trkseg/trkpt under a GPX root). Each element at the end of a path is
// a record: it is read whole and handed over as the document element of a
// document of its own, an ordinary DOM document that lives as long as the
// caller holds it. The elements on the way to records (the document element,
// trk and trkseg above) are containers: the stream enters and leaves them
// without reading them whole. Every other element (a header, metadata) is
// outside the records: read whole, it joins its container in the stream's
// context document, a document holding the document element with its
// attributes and the containers open at the moment, each with its
// attributes and the outside elements read so far in it; a container leaves
// the context document with its end. Text, comments and processing
// instructions directly inside containers are passed over.
//
// A stream reads as IXMLDOMDocument2::load does with preserveWhiteSpace set
// (text of only white space is kept): local files only, no network, no
// external entity or DTD, the same limits on depth, names, text and entity
// expansion, the same reasons for a document that is not well-formed, with
// its line and column; but of any size.
//
// Validation, when asked for, runs as the stream reads, against the
// schemas validate would use (a schema collection for its namespaces, the
// document element's schema-location hints for the others). A problem is
// reported with the element it is in (a record, an outside element, a
// container) and does not stop the stream: the caller decides.
//
// Threads: a stream is used by one thread at a time, with its context
// document. The records it hands out are documents of their own, which may
// go to other threads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ostrel/com/ptr.h"
#include "ostrel/xmldom.h"

namespace xmldom {

// Which elements a test takes: by name, any, those of one namespace, or
// those with a namespace other than one (##other: elements without
// namespace are not taken either).
enum class EElementMatch : std::int32_t { Name, AnyElement, InNamespace, OtherNamespace };

struct SElementTest {
  EElementMatch match = EElementMatch::Name;
  std::string namespaceURI;  // UTF-8, empty for no namespace
  std::string localName;     // UTF-8, Name only
};

// One step of a path: an element one of `takes` takes, unless one of
// `except` names it (a wildcard step leaves out the elements that other
// members of the same content model name).
struct SRecordStep {
  std::vector<SElementTest> takes;
  std::vector<SElementTest> except;
};

// Steps from the document element's children down to the records.
using CRecordPath = std::vector<SRecordStep>;

struct SRecordStreamSettings {
  // At least one path of at least one step. An element at the end of one
  // path is a record even where another path would go on through it.
  std::vector<CRecordPath> paths;
  // Validate while reading: against `schemas` (a collection the DOM service
  // made, or null) for its namespaces, and against the schemas the document
  // element's xsi:schemaLocation and xsi:noNamespaceSchemaLocation name for
  // the others, resolved as validate resolves them.
  bool validate = false;
  IXMLDOMSchemaCollection* schemas = nullptr;
  // As ISchemaValidation's skip_unreadable_lax: a hinted schema that cannot
  // be read, for a namespace other than the document element's, is left out;
  // content that needs it is then a problem whose schema is unavailable.
  bool skipUnreadableLax = false;
};

enum class ERecordEvent : std::int32_t {
  Enter,    // a container starts (depth 0: the document element)
  Outside,  // an outside element was read whole and joined its container
  Record,   // a record was read
  Leave,    // a container ends, with everything outside the records it held
  End,      // the document ends; every later call of next gives End again
};

// What validation found wrong with the element of an event (or, at End,
// with the document as a whole).
struct SRecordProblem {
  std::string reason;              // UTF-8: the validator's message, with its line
  std::int64_t line = 0;           // 0 when not known
  bool schemaUnavailable = false;  // a schema this content needs could not be read
};

enum class ERecordValidity : std::int32_t {
  Valid,              // nothing wrong so far (or not validated)
  Invalid,            // a problem was found
  SchemaUnavailable,  // the schemas could not be assembled, or content needs one that was left out
};

class IXMLRecordStream : public com::IUnknown {
 public:
  static constexpr IID iid{0x5a7c2e10, 0x3b4d, 0x4f61, {0x8e, 0x2a, 0x91, 0x0c, 0x6d, 0x3f, 0x42, 0x17}};

  // Moves to the next event. A document that turns out not to be
  // well-formed, or a file that cannot be read any further, fails (E_FAIL,
  // or E_OUTOFMEMORY) with the reason as the error information, after every
  // event before the fault; so does every later call.
  virtual HRESULT next(ERecordEvent* event) = 0;
  // Record: the record's own document, whose document element is the
  // record. S_FALSE with null at other events.
  virtual HRESULT get_record(IXMLDOMDocument2** out) = 0;
  // The element of the event: Enter, Outside and Leave in the context
  // document, Record the record. S_FALSE with null at End.
  virtual HRESULT get_element(IXMLDOMNode** out) = 0;
  // The context document (see above).
  virtual HRESULT get_context(IXMLDOMDocument2** out) = 0;
  // The depth of the event's element: 0 for the document element, 1 for
  // its children, ... (End: 0).
  virtual HRESULT get_depth(std::int32_t* out) = 0;
  // Record: the index of the path it ends. Enter and Leave: of the first
  // path the container is on. -1 otherwise.
  virtual HRESULT get_path(std::int32_t* out) = 0;
  // The line the event's element starts on (its start tag's end).
  virtual HRESULT get_line(std::int64_t* out) = 0;
  // The first problem validation found in the event's element (for a
  // container: in its start tag at Enter, in the rest at Leave; at End, the
  // first of the whole document), or S_FALSE when there is none.
  virtual HRESULT get_problem(SRecordProblem* out) = 0;
  // The validation outcome so far, and the schemas left out under
  // skipUnreadableLax ("namespace location" pairs separated by spaces).
  virtual HRESULT get_validity(ERecordValidity* outcome, std::string* skipped) = 0;

 protected:
  ~IXMLRecordStream() = default;
};

using IXMLRecordStreamPtr = com::ComPtr<IXMLRecordStream>;

// Opens a stream over the local file `location` (a path or file: URL, UTF-8)
// with one reference for the caller in `*out`. A file that cannot be opened
// or settings that name no record fail (E_FAIL, E_INVALIDARG) with the
// reason as the error information; nothing is read before the first next.
OSTREL_XMLDOM_API HRESULT CreateRecordStream(const std::string& location,
                                             const SRecordStreamSettings& settings,
                                             IXMLRecordStream** out) noexcept;

}  // namespace xmldom
