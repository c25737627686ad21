// SPDX-License-Identifier: MIT
#include "streaming/record_parser.h"

#include <libxml/SAX2.h>
#include <libxml/parserInternals.h>

#include <exception>
#include <new>
#include <utility>

#include "io/declaration_pseudo_attributes.h"
#include "io/declaration_source.h"
#include "io/parameter_entity_references.h"
#include "io/parse_failure.h"
#include "io/text_node_limit.h"
#include "shared/allocation_watch.h"
#include "shared/entity_loaders.h"
#include "shared/thread_state.h"
#include "streaming/record_extraction.h"
#include "tree/lifetime.h"
#include "validation/wildcard_namespaces.h"

namespace xmldom::streaming {
namespace {

// What the parser reads at once. The parse builds what a chunk completes, so
// this bounds how many records wait in the queue, not what one may hold.
constexpr std::size_t kChunkSize = 16 * 1024;

// As loading, without the dictionary: nodes own their names, so records
// move to documents of their own without a copy.
constexpr int kStreamOptions = XML_PARSE_NONET | XML_PARSE_BIG_LINES | XML_PARSE_NODICT;

// The parser feeding on this thread: handlers find it here, since the
// validator's plug puts its own data where the parser's user data was.
XMLDOM_THREAD_STATE RecordParser* t_feeding = nullptr;

// Sets t_feeding for the length of one Feed and puts back what was there, so a parser that feeds
// while another feeds on the same thread hands the outer one its place again.
class ScopedFeeding {
 public:
  explicit ScopedFeeding(RecordParser* parser) noexcept : m_previous(std::exchange(t_feeding, parser)) {}
  ~ScopedFeeding() { t_feeding = m_previous; }
  ScopedFeeding(const ScopedFeeding&) = delete;
  ScopedFeeding& operator=(const ScopedFeeding&) = delete;

 private:
  RecordParser* m_previous;
};

// The view points into libxml2's own string and lasts no longer than that string does; null reads
// as empty.
std::string_view Utf8(const xmlChar* text) noexcept {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// The first problem wins: a slot that is filled already ignores what comes after it.
template <class T>
void KeepFirst(std::optional<T>& slot, const T& value) {
  if (!slot) slot = value;
}

}  // namespace

RecordParser::RecordParser(std::vector<CRecordPath> paths, std::unique_ptr<StreamValidator> validator)
    : m_paths(std::move(paths)), m_validator(std::move(validator)), m_buffer(kChunkSize) {}

// The validator's plug goes before the parser context, which it points into.
RecordParser::~RecordParser() {
  m_validator.reset();
  // Freeing a parser context does not free the tree it built, so the tree goes here, while the
  // context still names it.
  if (m_ctxt && m_ctxt->myDoc != nullptr) {
    xmlFreeDoc(m_ctxt->myDoc);
    m_ctxt->myDoc = nullptr;
  }
}

HRESULT RecordParser::Open(const std::string& path, std::string& reason) {
  m_path = path;
  if (const HRESULT hr = m_file.Open(path, reason); com::FAILED(hr)) return hr;
  objects::Document* context = objects::Document::Create();
  m_context = com::ComPtr<IXMLDOMDocument2>(static_cast<IXMLDOMDocument2*>(context));
  context->Release();
  // A plain pointer beside m_context, which holds the reference that keeps the document alive once
  // the one from Create is released.
  m_contextDocument = context;
  // No bytes are given yet, so parsing starts with the first chunk in Feed. A null handler table
  // gives the context libxml2's default tree-building handlers, which InstallHandlers then wraps.
  m_ctxt.reset(xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, m_path.c_str()));
  if (!m_ctxt) throw std::bad_alloc();
  xmlCtxtUseOptions(m_ctxt.get(), kStreamOptions);
  InstallHandlers();
  return S_OK;
}

void RecordParser::InstallHandlers() {
  xmlSAXHandler& sax = *m_ctxt->sax;
  io::LimitTextNodes(m_ctxt.get());
  io::KeepParameterEntityReferences(m_ctxt.get());
  // The copy is taken after the two calls above, so what they change in the table still runs
  // behind our handlers, and before our own are set, or each handler would end up calling itself
  // through m_parsing.
  m_parsing = sax;
  sax.startElementNs = &OnStartElement;
  sax.endElementNs = &OnEndElement;
  sax.characters = &AfterEnded<&xmlSAXHandler::characters, const xmlChar*, int>;
  sax.ignorableWhitespace = &AfterEnded<&xmlSAXHandler::ignorableWhitespace, const xmlChar*, int>;
  sax.cdataBlock = &AfterEnded<&xmlSAXHandler::cdataBlock, const xmlChar*, int>;
  sax.comment = &AfterEnded<&xmlSAXHandler::comment, const xmlChar*>;
  sax.processingInstruction =
      &AfterEnded<&xmlSAXHandler::processingInstruction, const xmlChar*, const xmlChar*>;
  sax.reference = &AfterEnded<&xmlSAXHandler::reference, const xmlChar*>;
  sax.endDocument = &AfterEnded<&xmlSAXHandler::endDocument>;
  sax.serror = &OnParserError;
}

// Feeds chunks until an event is queued, then hands out the oldest. A failure waits behind the
// events queued before it: when a chunk completes three records and then breaks, three calls
// return records and the fourth the failure, as does every call after that. Once the End event has
// been taken, each call returns an empty event with S_OK.
HRESULT RecordParser::Next(StreamEvent& event, std::string& reason) {
  while (m_events.empty()) {
    if (com::FAILED(m_failure)) {
      reason = m_failureReason;
      return m_failure;
    }
    if (m_finished) {
      event = StreamEvent{};
      return S_OK;
    }
    if (const HRESULT hr = Feed(reason); com::FAILED(hr)) {
      m_failure = hr;
      m_failureReason = reason;
    }
  }
  event = std::move(m_events.front());
  m_events.pop_front();
  // A copied or outside element enters the context document when its event is handed out, not when
  // it is parsed, so the caller never sees nodes of events still queued. The parent is in place by
  // then, because its own Enter event came out earlier.
  if (event.waiting) JoinContext(event.waiting.release(), event.joins);
  return S_OK;
}

// Parses one chunk with this parser as the thread's current one, errors routed to m_capture and
// external loads refused; all of that ends with the call.
HRESULT RecordParser::Feed(std::string& reason) {
  const ScopedFeeding feeding(this);
  const shared::ScopedErrorRoute route(m_capture);
  const shared::ScopedRefusingEntityLoader refuse_loads;
  const shared::ScopedAllocationWatch allocations;
  const int read = io::FileInput::Read(&m_file, m_buffer.data(), static_cast<int>(m_buffer.size()));
  const bool first = !m_started;
  // Zero is the end of the file and ends the parse with an empty last chunk. A negative count is a
  // failed read: nothing is fed, and CheckParsed reports it.
  const bool last = read <= 0;
  m_started = true;
  m_terminating = last;
  if (read >= 0) xmlParseChunk(m_ctxt.get(), m_buffer.data(), read, last ? 1 : 0);
  // An element that ended last in this chunk has no later handler to act on its end, so it is
  // finished here. This also clears the container's `enter` pointer before Next can move its event
  // out of the queue.
  Guard([&] { ActOnEnded(); });
  if (allocations.failed()) {
    reason = "Out of memory while parsing";
    return E_OUTOFMEMORY;
  }
  return CheckParsed(first, last, reason);
}

// The order of the checks decides which reason is reported: a failure in our handlers, then a
// failed read, then malformed text. Without the read check, a failed read would count as the last
// chunk and could reach EndDocument as if the file were complete.
HRESULT RecordParser::CheckParsed(bool first, bool last, std::string& reason) {
  if (com::FAILED(m_failure)) {
    reason = m_failureReason;
    return m_failure;
  }
  if (m_file.read_failed()) {
    reason = m_file.read_error().empty() ? "The file could not be read" : m_file.read_error();
    return E_FAIL;
  }
  if (m_ctxt->wellFormed == 0 || m_ctxt->nsWellFormed == 0) {
    io::ParseFailure failure = io::DescribeParseFailure(m_capture, "The document is not well-formed");
    if (m_cutOff) {
      failure.first.message = CutOffReason();
      failure.reason = shared::ReasonWithPosition(failure.first);
    }
    reason = failure.reason;
    return failure.outOfMemory ? E_OUTOFMEMORY : E_FAIL;
  }
  if (first) {
    const std::optional<std::string> declaration = io::DeclarationInSource(m_file.head());
    if (const std::string fault = declaration ? io::DeclarationFault(*declaration) : ""; !fault.empty()) {
      reason = "The XML declaration is malformed: " + fault + " (line 1)";
      return E_FAIL;
    }
  }
  if (!last) return S_OK;
  // Checked at the end of the file alone, since a chunk may well stop inside a character. UTF-16
  // units take two bytes, so a file of 101 bytes leaves half a unit over, and a final high
  // surrogate lacks its low one.
  if (io::StartsAsUtf16(m_file.head()) &&
      (m_file.bytes_read() % 2 != 0 || io::EndsInUtf16HighSurrogate(m_file.head(), m_file.tail()))) {
    reason = "The document ends in the middle of a UTF-16 character";
    return E_FAIL;
  }
  EndDocument();
  return S_OK;
}

// Runs our C++ work inside libxml2's C callbacks, which no exception may cross: it is turned into
// m_failure and the parser is stopped. After a failure further work is skipped, so the first
// reason stands.
template <class Work>
void RecordParser::Guard(Work&& work) noexcept {
  if (com::FAILED(m_failure)) return;
  try {
    work();
    return;
  } catch (const std::bad_alloc&) {
    m_failure = E_OUTOFMEMORY;
    m_failureReason = "Out of memory while reading a record";
  } catch (const std::exception& error) {
    m_failure = E_FAIL;
    m_failureReason = error.what();
  }
  xmlStopParser(m_ctxt.get());
}

// Fed its last chunk before the document is over, the push parser says
// there is extra content at its end; the parser load uses says what it is,
// and so does the stream.
std::string RecordParser::CutOffReason() const {
  if (m_open.empty() && m_ctxt->nameNr == 0) return "Document is empty";
  if (m_ctxt->name == nullptr || m_ctxt->node == nullptr) return "Premature end of data";
  return "Premature end of data in tag " + std::string(Utf8(m_ctxt->name)) + " line " +
         std::to_string(xmlGetLineNo(m_ctxt->node));
}

// Valid only inside Feed, while ScopedFeeding has set t_feeding.
RecordParser& RecordParser::Current() noexcept { return *t_feeding; }

// --- the handlers ------------------------------------------------------------------

void RecordParser::OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                  const xmlChar* uri, int nb_namespaces, const xmlChar** namespaces,
                                  int nb_attributes, int nb_defaulted, const xmlChar** attributes) {
  RecordParser& self = Current();
  if (self.m_replaying) return;
  // Both steps share one Guard: if finishing the element before fails, the new one is not started.
  self.Guard([&] {
    self.ActOnEnded();
    self.Start(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
               attributes);
  });
}

void RecordParser::OnEndElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                const xmlChar* uri) {
  RecordParser& self = Current();
  self.Guard([&] {
    self.ActOnEnded();
    self.End(ctx, localname, prefix, uri);
  });
}

// Stands in for a parser handler that has no part in the paths: finishes the element that ended
// before, then passes the call on to the handler saved in m_parsing. The order matters, because
// finishing clears the container's children and would free a node the parser had just added.
template <auto Field, typename... Args>
void RecordParser::AfterEnded(void* ctx, Args... args) {
  RecordParser& self = Current();
  self.Guard([&] { self.ActOnEnded(); });
  (self.m_parsing.*Field)(ctx, args...);
}

// Parser messages come with the parser's user data, which the validator's
// plug replaces: the parser is found as the handlers find it.
void RecordParser::OnParserError(void* /*data*/, xmlErrorPtr error) {
  if (error == nullptr || t_feeding == nullptr) return;
  RecordParser& self = Current();
  // Counts as cut off when this is the first error, the last chunk is being parsed, and an element
  // is still open or none ever was. CheckParsed then puts CutOffReason in place of the parser's
  // message.
  if (error->code == XML_ERR_DOCUMENT_END && self.m_terminating && !self.m_capture.has_error() &&
      (self.m_ctxt->nameNr > 0 || self.m_open.empty())) {
    self.m_cutOff = true;
  }
  shared::ErrorCapture::OnStructuredError(&self.m_capture, error);
  // A namespace error leaves the document readable to libxml2, not to us:
  // nothing after it is handed out.
  if (error->domain == XML_FROM_NAMESPACE && error->level >= XML_ERR_ERROR) xmlStopParser(self.m_ctxt.get());
}

void RecordParser::OnValidityError(void* self, xmlErrorPtr error) {
  // Warnings do not make a document invalid.
  if (error == nullptr || error->level < XML_ERR_ERROR) return;
  auto& parser = *static_cast<RecordParser*>(self);
  parser.Guard([&] { parser.NoteProblem(*error); });
}

// --- following the paths -------------------------------------------------------------

// Elements of entity content, parsed once on its own at the entity's first
// reference, come with a context of their own: they are no part of the
// paths' tree and pass through.
void RecordParser::Start(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri,
                         int nb_namespaces, const xmlChar** namespaces, int nb_attributes, int nb_defaulted,
                         const xmlChar** attributes) {
  if (ctx == m_ctxt.get() && m_open.empty()) {
    return StartDocumentElement(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes,
                                nb_defaulted, attributes);
  }
  // The parser's handler builds the node first; after it, m_ctxt->node is the new element.
  m_parsing.startElementNs(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes,
                           nb_defaulted, attributes);
  if (ctx != m_ctxt.get() || m_ctxt->node == nullptr) return;
  xmlNodePtr element = m_ctxt->node;
  // Inside a record or outside element, descendants are just part of its subtree and are not
  // matched against the paths. The namespace check comes after StartChild so that a problem finds
  // the element it belongs to.
  if (!m_whole) StartChild(element);
  if (m_validator && m_validator->plugged()) CheckNamespace(*element);
}

void RecordParser::StartDocumentElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                        const xmlChar* uri, int nb_namespaces, const xmlChar** namespaces,
                                        int nb_attributes, int nb_defaulted, const xmlChar** attributes) {
  m_parsing.startElementNs(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes,
                           nb_defaulted, attributes);
  xmlNodePtr root = m_ctxt->node;
  if (root == nullptr) return;
  const std::int64_t line = m_ctxt->input->line;
  xmlDocPtr context = m_contextDocument->doc();
  xmlNodePtr copy = CopyStart(root, context);
  m_open.push_back({root, copy, m_paths.All(), 0, line, nullptr, std::nullopt});
  // The document element is at depth 0 and its copy waits to be linked under the context
  // document's node.
  Enqueue({ERecordEvent::Enter, 0, 0, line, copy, nullptr, std::nullopt, shared::OwnedNode(copy),
           reinterpret_cast<xmlNodePtr>(context)});
  // Problems found while the start tag is validated go onto the queued Enter event through this
  // pointer.
  m_open.back().enter = &m_events.back();
  if (!m_validator) return;
  m_validator->Plug(m_ctxt.get(), root, &OnValidityError, this);
  // A missing schema is reported as a problem without setting m_invalid; validity() answers
  // SchemaUnavailable for it.
  if (const std::optional<SRecordProblem>& unavailable = m_validator->unavailable()) {
    KeepFirst(m_firstProblem, *unavailable);
    m_open.back().enter->problem = *unavailable;
  }
  if (!m_validator->plugged()) return;
  // The validator came in after the start it must begin with: it is given
  // that event now, through the plug, which hands it to us first (ignored).
  m_replaying = true;
  m_ctxt->sax->startElementNs(m_ctxt->userData, localname, prefix, uri, nb_namespaces, namespaces,
                              nb_attributes, nb_defaulted, attributes);
  m_replaying = false;
  CheckNamespace(*root);
}

void RecordParser::StartChild(xmlNodePtr element) {
  Container& parent = m_open.back();
  // Text, comments and the like before this element are dropped, so a container's memory does not
  // grow with the number of its children.
  ClearPassed(parent.parsed, element);
  const std::int64_t line = m_ctxt->input->line;
  // The number of open containers is the child's depth: 1 directly under the document element.
  const std::size_t depth = m_open.size();
  Classified found = m_paths.Classify(parent.paths, depth, NamespaceOf(*element), Utf8(element->name));
  if (found.role != ElementRole::Container) {
    // The parser goes on to build this element whole; End recognises it by its node and
    // FinishWhole hands it out.
    m_whole = Whole{found.role, element, found.path, line, std::nullopt};
    return;
  }
  xmlNodePtr copy = CopyStart(element, m_contextDocument->doc());
  // Read before the push, which may move the container `parent` refers to.
  xmlNodePtr joins = parent.copy;
  m_open.push_back({element, copy, std::move(found.paths), found.path, line, nullptr, std::nullopt});
  Enqueue({ERecordEvent::Enter, static_cast<std::int32_t>(depth), found.path, line, copy, nullptr,
           std::nullopt, shared::OwnedNode(copy), joins});
  m_open.back().enter = &m_events.back();
}

void RecordParser::End(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
  // Taken before the parser's handler runs, which makes the parent the current node.
  const xmlNode* closing = ctx == m_ctxt.get() ? m_ctxt->node : nullptr;
  const bool whole_ends = m_whole && closing == m_whole->parsed;
  const bool container_ends = !m_whole && !m_open.empty() && closing == m_open.back().parsed;
  if (m_validator) {
    // Where validate would name the element: the line it starts on.
    m_validator->LocateAt(whole_ends       ? m_whole->line
                          : container_ends ? m_open.back().line
                          : closing        ? xmlGetLineNo(closing)
                                           : 0);
  }
  m_parsing.endElementNs(ctx, localname, prefix, uri);
  // The end is merely marked: the validator sees it after this handler returns, and its problems
  // must still find the element in m_whole or m_open. The next handler, or the end of Feed, acts
  // on the mark.
  if (whole_ends) m_ended = Ended::Whole;
  if (container_ends) m_ended = Ended::Container;
}

// Called first by every handler: the end before it has been validated by now,
// and a container's start tag is over.
void RecordParser::ActOnEnded() {
  if (m_validator) m_validator->LocateAt(0);
  if (!m_open.empty()) m_open.back().enter = nullptr;
  // Cleared before acting, so one end is never acted on twice.
  const Ended ended = std::exchange(m_ended, Ended::Nothing);
  if (ended == Ended::Whole) FinishWhole();
  if (ended == Ended::Container) FinishContainer();
}

void RecordParser::FinishWhole() {
  Whole whole = std::move(*m_whole);
  m_whole.reset();
  Container& container = m_open.back();
  // The container is still open and counts, so this equals the depth StartChild computed.
  const auto depth = static_cast<std::int32_t>(m_open.size());
  if (whole.role == ElementRole::Record) {
    objects::Document* record = TakeRecord(whole.parsed);
    com::ComPtr<IXMLDOMDocument2> document(static_cast<IXMLDOMDocument2*>(record));
    record->Release();
    Enqueue({ERecordEvent::Record, depth, whole.path, whole.line, xmlDocGetRootElement(record->doc()),
             std::move(document), std::move(whole.problem), nullptr, nullptr});
  } else {
    // The element now belongs to the context document but to no parent; the event owns it until
    // Next links it under the container's copy.
    xmlNodePtr taken = TakeOutside(whole.parsed, m_contextDocument->doc());
    Enqueue({ERecordEvent::Outside, depth, -1, whole.line, taken, nullptr, std::move(whole.problem),
             shared::OwnedNode(taken), container.copy});
  }
  ClearPassed(container.parsed, nullptr);
}

// After the pop, the number of open containers is this one's own depth, so Leave carries the same
// depth as its Enter. Problems found after the start tag travel on the Leave event.
void RecordParser::FinishContainer() {
  Container container = std::move(m_open.back());
  m_open.pop_back();
  Enqueue({ERecordEvent::Leave, static_cast<std::int32_t>(m_open.size()), container.path, container.line,
           container.copy, nullptr, std::move(container.later), nullptr, nullptr});
  // The document element stays in the parser's tree, which the destructor frees; inner containers
  // are freed at once.
  if (m_open.empty()) return;
  xmlUnlinkNode(container.parsed);
  xmlFreeNode(container.parsed);
  ClearPassed(m_open.back().parsed, nullptr);
}

void RecordParser::EndDocument() {
  if (m_finished) return;
  m_finished = true;
  Enqueue({ERecordEvent::End, 0, -1, 0, nullptr, nullptr, m_firstProblem, nullptr, nullptr});
}

void RecordParser::Enqueue(StreamEvent event) { m_events.push_back(std::move(event)); }

void RecordParser::NoteProblem(const xmlError& error) { NoteProblem(m_validator->ProblemOf(error)); }

// Files a problem under the event it belongs to: the record or outside element in progress or just
// ended, else the Enter of a container whose start tag is being handled, else the container's
// Leave. A child found missing when a container closes therefore shows up on Leave.
void RecordParser::NoteProblem(const SRecordProblem& problem) {
  KeepFirst(m_firstProblem, problem);
  m_invalid = true;
  if (m_ended == Ended::Whole || (m_ended == Ended::Nothing && m_whole))
    return KeepFirst(m_whole->problem, problem);
  // With every container closed, the problem is kept for the End event alone.
  if (m_open.empty()) return;
  Container& container = m_open.back();
  if (m_ended == Ended::Nothing && container.enter != nullptr)
    return KeepFirst(container.enter->problem, problem);
  KeepFirst(container.later, problem);
}

void RecordParser::CheckNamespace(const xmlNode& element) {
  if (element.ns == nullptr || !validation::IsWildcardNamespace(element.ns->href)) return;
  const std::int64_t line = xmlGetLineNo(&element);
  NoteProblem(
      {validation::WildcardNamespaceReason(element) + " (line " + std::to_string(line) + ")", line, false});
}

// The verdict on what has been parsed so far. An unavailable schema outranks problems found, since
// validation was then not complete.
ERecordValidity RecordParser::validity() const noexcept {
  if (m_validator && (m_validator->unavailable() || m_validator->needed_left_out()))
    return ERecordValidity::SchemaUnavailable;
  return m_invalid ? ERecordValidity::Invalid : ERecordValidity::Valid;
}

std::string RecordParser::skipped() const { return m_validator ? m_validator->Skipped() : std::string(); }

}  // namespace xmldom::streaming
