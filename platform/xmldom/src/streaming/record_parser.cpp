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
#include "shared/refusing_entity_loader.h"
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

class ScopedFeeding {
 public:
  explicit ScopedFeeding(RecordParser* parser) noexcept : previous_(std::exchange(t_feeding, parser)) {}
  ~ScopedFeeding() { t_feeding = previous_; }
  ScopedFeeding(const ScopedFeeding&) = delete;
  ScopedFeeding& operator=(const ScopedFeeding&) = delete;

 private:
  RecordParser* previous_;
};

std::string_view Utf8(const xmlChar* text) noexcept {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

template <class T>
void KeepFirst(std::optional<T>& slot, const T& value) {
  if (!slot) slot = value;
}

}  // namespace

RecordParser::RecordParser(std::vector<CRecordPath> paths, std::unique_ptr<StreamValidator> validator)
    : paths_(std::move(paths)), validator_(std::move(validator)), buffer_(kChunkSize) {}

// The validator's plug goes before the parser context, which it points into.
RecordParser::~RecordParser() {
  validator_.reset();
  if (ctxt_ && ctxt_->myDoc != nullptr) {
    xmlFreeDoc(ctxt_->myDoc);
    ctxt_->myDoc = nullptr;
  }
}

HRESULT RecordParser::Open(const std::string& path, std::string& reason) {
  path_ = path;
  if (const HRESULT hr = file_.Open(path, reason); com::FAILED(hr)) return hr;
  core::Document* context = core::Document::Create();
  context_ = com::ComPtr<IXMLDOMDocument2>(static_cast<IXMLDOMDocument2*>(context));
  context->Release();
  context_document_ = context;
  ctxt_.reset(xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, path_.c_str()));
  if (!ctxt_) throw std::bad_alloc();
  xmlCtxtUseOptions(ctxt_.get(), kStreamOptions);
  InstallHandlers();
  return S_OK;
}

void RecordParser::InstallHandlers() {
  xmlSAXHandler& sax = *ctxt_->sax;
  io::LimitTextNodes(ctxt_.get());
  io::KeepParameterEntityReferences(ctxt_.get());
  parsing_ = sax;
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

HRESULT RecordParser::Next(StreamEvent& event, std::string& reason) {
  while (events_.empty()) {
    if (com::FAILED(failure_)) {
      reason = failure_reason_;
      return failure_;
    }
    if (finished_) {
      event = StreamEvent{};
      return S_OK;
    }
    if (const HRESULT hr = Feed(reason); com::FAILED(hr)) {
      failure_ = hr;
      failure_reason_ = reason;
    }
  }
  event = std::move(events_.front());
  events_.pop_front();
  if (event.waiting) JoinContext(event.waiting.release(), event.joins);
  return S_OK;
}

HRESULT RecordParser::Feed(std::string& reason) {
  const ScopedFeeding feeding(this);
  const shared::ScopedErrorRoute route(capture_);
  const shared::ScopedRefusingEntityLoader refuse_loads;
  const shared::ScopedAllocationWatch allocations;
  const int read = io::FileInput::Read(&file_, buffer_.data(), static_cast<int>(buffer_.size()));
  const bool first = !started_;
  const bool last = read <= 0;
  started_ = true;
  terminating_ = last;
  if (read >= 0) xmlParseChunk(ctxt_.get(), buffer_.data(), read, last ? 1 : 0);
  Guard([&] { ActOnEnded(); });
  if (allocations.failed()) {
    reason = "Out of memory while parsing";
    return E_OUTOFMEMORY;
  }
  return CheckParsed(first, last, reason);
}

HRESULT RecordParser::CheckParsed(bool first, bool last, std::string& reason) {
  if (com::FAILED(failure_)) {
    reason = failure_reason_;
    return failure_;
  }
  if (file_.read_failed()) {
    reason = file_.read_error().empty() ? "The file could not be read" : file_.read_error();
    return E_FAIL;
  }
  if (ctxt_->wellFormed == 0 || ctxt_->nsWellFormed == 0) {
    io::ParseFailure failure = io::DescribeParseFailure(capture_, "The document is not well-formed");
    if (cut_off_) {
      failure.first.message = CutOffReason();
      failure.reason = shared::ReasonWithPosition(failure.first);
    }
    reason = failure.reason;
    return failure.out_of_memory ? E_OUTOFMEMORY : E_FAIL;
  }
  if (first) {
    const std::optional<std::string> declaration = io::DeclarationInSource(file_.head());
    if (const std::string fault = declaration ? io::DeclarationFault(*declaration) : ""; !fault.empty()) {
      reason = "The XML declaration is malformed: " + fault + " (line 1)";
      return E_FAIL;
    }
  }
  if (!last) return S_OK;
  if (io::StartsAsUtf16(file_.head()) &&
      (file_.bytes_read() % 2 != 0 || io::EndsInUtf16HighSurrogate(file_.head(), file_.tail()))) {
    reason = "The document ends in the middle of a UTF-16 character";
    return E_FAIL;
  }
  EndDocument();
  return S_OK;
}

template <class Work>
void RecordParser::Guard(Work&& work) noexcept {
  if (com::FAILED(failure_)) return;
  try {
    work();
    return;
  } catch (const std::bad_alloc&) {
    failure_ = E_OUTOFMEMORY;
    failure_reason_ = "Out of memory while reading a record";
  } catch (const std::exception& error) {
    failure_ = E_FAIL;
    failure_reason_ = error.what();
  }
  xmlStopParser(ctxt_.get());
}

// Fed its last chunk before the document is over, the push parser says
// there is extra content at its end; the parser load uses says what it is,
// and so does the stream.
std::string RecordParser::CutOffReason() const {
  if (open_.empty() && ctxt_->nameNr == 0) return "Document is empty";
  if (ctxt_->name == nullptr || ctxt_->node == nullptr) return "Premature end of data";
  return "Premature end of data in tag " + std::string(Utf8(ctxt_->name)) + " line " +
         std::to_string(xmlGetLineNo(ctxt_->node));
}

RecordParser& RecordParser::Current() noexcept { return *t_feeding; }

// --- the handlers ------------------------------------------------------------------

void RecordParser::OnStartElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                  const xmlChar* uri, int nb_namespaces, const xmlChar** namespaces,
                                  int nb_attributes, int nb_defaulted, const xmlChar** attributes) {
  RecordParser& self = Current();
  if (self.replaying_) return;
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

template <auto Field, typename... Args>
void RecordParser::AfterEnded(void* ctx, Args... args) {
  RecordParser& self = Current();
  self.Guard([&] { self.ActOnEnded(); });
  (self.parsing_.*Field)(ctx, args...);
}

// Parser messages come with the parser's user data, which the validator's
// plug replaces: the parser is found as the handlers find it.
void RecordParser::OnParserError(void* /*data*/, xmlErrorPtr error) {
  if (error == nullptr || t_feeding == nullptr) return;
  RecordParser& self = Current();
  if (error->code == XML_ERR_DOCUMENT_END && self.terminating_ && !self.capture_.has_error() &&
      (self.ctxt_->nameNr > 0 || self.open_.empty())) {
    self.cut_off_ = true;
  }
  shared::ErrorCapture::OnStructuredError(&self.capture_, error);
  // A namespace error leaves the document readable to libxml2, not to us:
  // nothing after it is handed out.
  if (error->domain == XML_FROM_NAMESPACE && error->level >= XML_ERR_ERROR) xmlStopParser(self.ctxt_.get());
}

void RecordParser::OnValidityError(void* self, xmlErrorPtr error) {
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
  if (ctx == ctxt_.get() && open_.empty()) {
    return StartDocumentElement(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes,
                                nb_defaulted, attributes);
  }
  parsing_.startElementNs(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
                          attributes);
  if (ctx != ctxt_.get() || ctxt_->node == nullptr) return;
  xmlNodePtr element = ctxt_->node;
  if (!whole_) StartChild(element);
  if (validator_ && validator_->plugged()) CheckNamespace(*element);
}

void RecordParser::StartDocumentElement(void* ctx, const xmlChar* localname, const xmlChar* prefix,
                                        const xmlChar* uri, int nb_namespaces, const xmlChar** namespaces,
                                        int nb_attributes, int nb_defaulted, const xmlChar** attributes) {
  parsing_.startElementNs(ctx, localname, prefix, uri, nb_namespaces, namespaces, nb_attributes, nb_defaulted,
                          attributes);
  xmlNodePtr root = ctxt_->node;
  if (root == nullptr) return;
  const std::int64_t line = ctxt_->input->line;
  xmlDocPtr context = context_document_->doc();
  xmlNodePtr copy = CopyStart(root, context);
  open_.push_back({root, copy, paths_.All(), 0, line, nullptr, std::nullopt});
  Enqueue({ERecordEvent::Enter, 0, 0, line, copy, nullptr, std::nullopt, shared::OwnedNode(copy),
           reinterpret_cast<xmlNodePtr>(context)});
  open_.back().enter = &events_.back();
  if (!validator_) return;
  validator_->Plug(ctxt_.get(), root, &OnValidityError, this);
  if (const std::optional<SRecordProblem>& unavailable = validator_->unavailable()) {
    KeepFirst(first_problem_, *unavailable);
    open_.back().enter->problem = *unavailable;
  }
  if (!validator_->plugged()) return;
  // The validator came in after the start it must begin with: it is given
  // that event now, through the plug, which hands it to us first (ignored).
  replaying_ = true;
  ctxt_->sax->startElementNs(ctxt_->userData, localname, prefix, uri, nb_namespaces, namespaces,
                             nb_attributes, nb_defaulted, attributes);
  replaying_ = false;
  CheckNamespace(*root);
}

void RecordParser::StartChild(xmlNodePtr element) {
  Container& parent = open_.back();
  ClearPassed(parent.parsed, element);
  const std::int64_t line = ctxt_->input->line;
  const std::size_t depth = open_.size();
  Classified found = paths_.Classify(parent.paths, depth, NamespaceOf(*element), Utf8(element->name));
  if (found.role != ElementRole::Container) {
    whole_ = Whole{found.role, element, found.path, line, std::nullopt};
    return;
  }
  xmlNodePtr copy = CopyStart(element, context_document_->doc());
  xmlNodePtr joins = parent.copy;
  open_.push_back({element, copy, std::move(found.paths), found.path, line, nullptr, std::nullopt});
  Enqueue({ERecordEvent::Enter, static_cast<std::int32_t>(depth), found.path, line, copy, nullptr,
           std::nullopt, shared::OwnedNode(copy), joins});
  open_.back().enter = &events_.back();
}

void RecordParser::End(void* ctx, const xmlChar* localname, const xmlChar* prefix, const xmlChar* uri) {
  const xmlNode* closing = ctx == ctxt_.get() ? ctxt_->node : nullptr;
  const bool whole_ends = whole_ && closing == whole_->parsed;
  const bool container_ends = !whole_ && !open_.empty() && closing == open_.back().parsed;
  if (validator_) {
    // Where validate would name the element: the line it starts on.
    validator_->LocateAt(whole_ends       ? whole_->line
                         : container_ends ? open_.back().line
                         : closing        ? xmlGetLineNo(closing)
                                          : 0);
  }
  parsing_.endElementNs(ctx, localname, prefix, uri);
  if (whole_ends) ended_ = Ended::Whole;
  if (container_ends) ended_ = Ended::Container;
}

// Called first by every handler: the end before it has been validated by now,
// and a container's start tag is over.
void RecordParser::ActOnEnded() {
  if (validator_) validator_->LocateAt(0);
  if (!open_.empty()) open_.back().enter = nullptr;
  const Ended ended = std::exchange(ended_, Ended::Nothing);
  if (ended == Ended::Whole) FinishWhole();
  if (ended == Ended::Container) FinishContainer();
}

void RecordParser::FinishWhole() {
  Whole whole = std::move(*whole_);
  whole_.reset();
  Container& container = open_.back();
  const auto depth = static_cast<std::int32_t>(open_.size());
  if (whole.role == ElementRole::Record) {
    core::Document* record = TakeRecord(whole.parsed);
    com::ComPtr<IXMLDOMDocument2> document(static_cast<IXMLDOMDocument2*>(record));
    record->Release();
    Enqueue({ERecordEvent::Record, depth, whole.path, whole.line, xmlDocGetRootElement(record->doc()),
             std::move(document), std::move(whole.problem), nullptr, nullptr});
  } else {
    xmlNodePtr taken = TakeOutside(whole.parsed, context_document_->doc());
    Enqueue({ERecordEvent::Outside, depth, -1, whole.line, taken, nullptr, std::move(whole.problem),
             shared::OwnedNode(taken), container.copy});
  }
  ClearPassed(container.parsed, nullptr);
}

void RecordParser::FinishContainer() {
  Container container = std::move(open_.back());
  open_.pop_back();
  Enqueue({ERecordEvent::Leave, static_cast<std::int32_t>(open_.size()), container.path, container.line,
           container.copy, nullptr, std::move(container.later), nullptr, nullptr});
  if (open_.empty()) return;
  xmlUnlinkNode(container.parsed);
  xmlFreeNode(container.parsed);
  ClearPassed(open_.back().parsed, nullptr);
}

void RecordParser::EndDocument() {
  if (finished_) return;
  finished_ = true;
  Enqueue({ERecordEvent::End, 0, -1, 0, nullptr, nullptr, first_problem_, nullptr, nullptr});
}

void RecordParser::Enqueue(StreamEvent event) { events_.push_back(std::move(event)); }

void RecordParser::NoteProblem(const xmlError& error) { NoteProblem(validator_->ProblemOf(error)); }

void RecordParser::NoteProblem(const SRecordProblem& problem) {
  KeepFirst(first_problem_, problem);
  invalid_ = true;
  if (ended_ == Ended::Whole || (ended_ == Ended::Nothing && whole_))
    return KeepFirst(whole_->problem, problem);
  if (open_.empty()) return;
  Container& container = open_.back();
  if (ended_ == Ended::Nothing && container.enter != nullptr)
    return KeepFirst(container.enter->problem, problem);
  KeepFirst(container.later, problem);
}

void RecordParser::CheckNamespace(const xmlNode& element) {
  if (element.ns == nullptr || !validation::IsWildcardNamespace(element.ns->href)) return;
  const std::int64_t line = xmlGetLineNo(&element);
  NoteProblem(
      {validation::WildcardNamespaceReason(element) + " (line " + std::to_string(line) + ")", line, false});
}

ERecordValidity RecordParser::validity() const noexcept {
  if (validator_ && (validator_->unavailable() || validator_->needed_left_out()))
    return ERecordValidity::SchemaUnavailable;
  return invalid_ ? ERecordValidity::Invalid : ERecordValidity::Valid;
}

std::string RecordParser::skipped() const { return validator_ ? validator_->Skipped() : std::string(); }

}  // namespace xmldom::streaming
