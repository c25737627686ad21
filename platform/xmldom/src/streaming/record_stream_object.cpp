// SPDX-License-Identifier: MIT
#include "streaming/record_stream_object.h"

#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

#include "io/location_path.h"
#include "objects/proxy.h"
#include "tree/lifetime.h"
#include "validation/schema_collection.h"

namespace xmldom::streaming {

// Steps a RecordParser one event at a time and answers most getters from the event it stands at,
// m_current. Each call of next first removes a container that was left from the context document,
// then replaces m_current, so what the getters report holds only until the following step. Before
// the first step they see a default event: kind End, depth 0, path -1. CreateRecordStream checks
// the settings, resolves the location, builds the optional validator and the parser, and opens the
// file before it hands out a stream.
RecordStreamObject::~RecordStreamObject() = default;

// A container stays in the context document while its Leave is the current event, so the caller
// can still look at it; it goes when next is called again. A Leave at depth 0 removes nothing.
void RecordStreamObject::LetLeftContainerGo() noexcept {
  if (m_current.kind != ERecordEvent::Leave || m_current.depth == 0) return;
  // Fetched first, because the element must not be read once it is discarded.
  xmlDocPtr context = m_current.element->doc;
  tree::UnlinkAndDiscard(m_current.element);
  tree::TreeChanged(context);
}

HRESULT RecordStreamObject::next(ERecordEvent* event) {
  if (event == nullptr) return tree::FailNullOut();
  *event = ERecordEvent::End;
  return objects::Guarded([&]() -> HRESULT {
    LetLeftContainerGo();
    // This has to follow LetLeftContainerGo, which reads the old event. It also drops the stream's
    // own reference to the last record.
    m_current = StreamEvent{};
    std::string reason;
    const HRESULT hr = m_parser->Next(m_current, reason);
    m_started = true;
    if (com::FAILED(hr)) return tree::Fail(hr, reason);
    *event = m_current.kind;
    return com::S_OK;
  });
}

// The caller gets a reference of its own, so a record it took outlives the next step. An event
// without a record gives null and S_FALSE.
HRESULT RecordStreamObject::get_record(IXMLDOMDocument2** out) {
  if (out == nullptr) return tree::FailNullOut();
  *out = m_current.record.get();
  if (*out == nullptr) return com::S_FALSE;
  (*out)->AddRef();
  return com::S_OK;
}

HRESULT RecordStreamObject::get_element(IXMLDOMNode** out) {
  if (out == nullptr) return tree::FailNullOut();
  return objects::Guarded([&] { return objects::ReturnNode(m_current.element, out); });
}

HRESULT RecordStreamObject::get_context(IXMLDOMDocument2** out) {
  if (out == nullptr) return tree::FailNullOut();
  *out = static_cast<IXMLDOMDocument2*>(&m_parser->context());
  (*out)->AddRef();
  return com::S_OK;
}

HRESULT RecordStreamObject::get_depth(std::int32_t* out) {
  if (out == nullptr) return tree::FailNullOut();
  *out = m_current.depth;
  return com::S_OK;
}

HRESULT RecordStreamObject::get_path(std::int32_t* out) {
  if (out == nullptr) return tree::FailNullOut();
  *out = m_current.path;
  return com::S_OK;
}

HRESULT RecordStreamObject::get_line(std::int64_t* out) {
  if (out == nullptr) return tree::FailNullOut();
  *out = m_current.line;
  return com::S_OK;
}

HRESULT RecordStreamObject::get_problem(SRecordProblem* out) {
  if (out == nullptr) return tree::FailNullOut();
  return objects::Guarded([&]() -> HRESULT {
    // With S_FALSE, `out` is left as the caller passed it.
    if (!m_current.problem) return com::S_FALSE;
    *out = *m_current.problem;
    return com::S_OK;
  });
}

// Asks the parser about the stream as a whole, not about the current event.
HRESULT RecordStreamObject::get_validity(ERecordValidity* outcome, std::string* skipped) {
  if (outcome == nullptr || skipped == nullptr) return tree::FailNullOut();
  return objects::Guarded([&] {
    *outcome = m_parser->validity();
    *skipped = m_parser->skipped();
    return com::S_OK;
  });
}

}  // namespace xmldom::streaming

namespace xmldom {
namespace {

// The collection a validating stream uses, or null; E_INVALIDARG for an
// object that is no collection of the service.
HRESULT CompiledCollection(IXMLDOMSchemaCollection* schemas, const validation::SchemaCollection** out) {
  *out = nullptr;
  if (schemas == nullptr) return com::S_OK;
  void* compiled = nullptr;
  // The query for this IID serves as the type test: an object that does not answer it is refused,
  // and only then is the untyped pointer cast to SchemaCollection.
  if (com::FAILED(schemas->QueryInterface(validation::kSchemaCollectionContentIid, &compiled))) {
    return tree::Fail(com::E_INVALIDARG, "A record stream takes a schema collection made by the DOM service");
  }
  *out = static_cast<const validation::SchemaCollection*>(compiled);
  return com::S_OK;
}

// Normalizes by text alone, without resolving symbolic links: `in/../a.xml` under /srv becomes
// /srv/a.xml. If the working directory cannot be had, the path is returned as given.
std::string AbsolutePath(const std::string& path) {
  std::error_code error;
  const std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? path : absolute.lexically_normal().string();
}

}  // namespace

// `out` stays null unless every step succeeds.
HRESULT CreateRecordStream(const std::string& location, const SRecordStreamSettings& settings,
                           IXMLRecordStream** out) noexcept {
  if (out == nullptr) return tree::FailNullOut();
  *out = nullptr;
  return objects::Guarded([&]() -> HRESULT {
    // Must come before the parser is made: Classify relies on each path having steps to index.
    if (const std::string_view problem = streaming::RecordPaths::Problem(settings.paths); !problem.empty())
      return tree::Fail(com::E_INVALIDARG, problem);
    const validation::SchemaCollection* collection = nullptr;
    // A foreign collection is refused even when validation is off.
    if (const HRESULT hr = CompiledCollection(settings.schemas, &collection); com::FAILED(hr)) return hr;
    std::string reason;
    const std::optional<std::string> path = io::LocalPathOf(location, reason);
    if (!path) return tree::Fail(com::E_FAIL, reason);
    std::unique_ptr<streaming::StreamValidator> validator;
    if (settings.validate) {
      // Only the validator gets the absolute form; the parser opens the path as LocalPathOf
      // returned it.
      validator = std::make_unique<streaming::StreamValidator>(collection, settings.skipUnreadableLax,
                                                               AbsolutePath(*path));
    }
    auto parser = std::make_unique<streaming::RecordParser>(settings.paths, std::move(validator));
    if (const HRESULT hr = parser->Open(*path, reason); com::FAILED(hr)) return tree::Fail(hr, reason);
    *out = new streaming::RecordStreamObject(std::move(parser),
                                             com::ComPtr<IXMLDOMSchemaCollection>(settings.schemas));
    return com::S_OK;
  });
}

}  // namespace xmldom
