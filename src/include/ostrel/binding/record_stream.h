// SPDX-License-Identifier: MIT
// CRecordStream: a document of any size read through its generated classes
// one record at a time, in memory bounded by the largest record.
//
//   gpx::CGpxDoc doc;
//   using Points = ostrel::binding::Path<gpx::gpxType::TrkMember, gpx::trkType::TrksegMember,
//                                        gpx::trksegType::TrkptMember>;
//   for (gpx::wptType point : doc.StreamGpx<Points>("year.gpx")) total += point.GetEle().ToDouble();
//
// Each record is the document element of a small document of its own, read
// as the member's accessors read it (the class of its actual type known);
// it is released when the last wrapper of it goes, and stays valid however
// far the stream has moved on. The elements on a record's path (trk and
// trkseg above) are containers: Container<Depth, PathIndex>() gives the one
// open at that depth as its class, with its attributes and the other
// elements it held before this point (a track's name); GetRoot() the
// document's root likewise (a GPX file's metadata). What is neither a
// record nor on a path to one is read whole into its container and kept
// until the container ends; name what can grow without bound as a path of
// its own (several paths make records of each, in document order).
//
// Step() walks every event (a container entered or left, an outside element
// read, a record) for callers that need them; Next() and range-for walk the
// records alone. One thread at a time uses a stream; records may go to
// other threads.
//
// Errors, in CDoc::Load's words: a file that cannot be read or is not
// well-formed raises CXmlException "Failed to load <file>: <reason>" (with
// line and column) at the step that reaches the fault, after every record
// before it; a document whose root is not the document class's raises
// CXmlException naming both, at the first step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "ostrel/binding/document_class.h"
#include "ostrel/binding/export.h"
#include "ostrel/binding/record_access.h"
#include "ostrel/binding/record_path.h"
#include "ostrel/xml.h"

namespace ostrel::binding {

// What a stream does with what validation finds.
enum class EStreamValidation {
  None,    // no validation
  Stop,    // validate; the first problem raises CXmlException where it is, after the records before it
  Report,  // validate; a record comes with its problem (Problem()), and so do other steps
};

struct SStreamOptions {
  EStreamValidation validation = EStreamValidation::None;
  // As CDoc::CheckValidity takes it, for schemas the document names for
  // namespaces outside the binding.
  EUnreadableSchemas unreadable = EUnreadableSchemas::Fail;
};

// What validation found wrong with the element of a step.
struct CStreamProblem {
  std::string reason;  // the validator's message with its line, in the process code page
  std::int64_t line = 0;
  bool schemaUnavailable = false;  // the content needs a schema that could not be read
};

enum class EStep {
  Enter,    // a container (Depth() 0: the root) starts
  Outside,  // an element on no path was read into its container
  Record,   // a record (PathIndex() tells of which path)
  Leave,    // a container ends; it still holds what it held
  End,      // the document is over (and every step after gives End again)
};

namespace detail {

// The work of every record stream; the template below adds the classes.
class OSTREL_BINDING_API CRecordStreamBase {
 public:
  // At the current step: the depth of its element (0 the root, 1 its
  // children, ...), the path a record ends (or a container is on; -1 for
  // the others) and the line its element starts on.
  int Depth() const noexcept { return m_nDepth; }
  int PathIndex() const noexcept { return m_nPath; }
  std::int64_t Line() const noexcept { return m_nLine; }
  // EStreamValidation::Report: what is wrong with the current step's
  // element (at End: the first problem of the document), or nothing.
  const std::optional<CStreamProblem>& Problem() const noexcept { return m_problem; }
  // The validation so far (at the End step: of the whole document), as
  // CDoc::CheckValidity reports it.
  CValidationResult Validity() const;
  // The file, as given.
  const std::string& Location() const noexcept { return m_sLocation; }

 protected:
  CRecordStreamBase(const CTypedDoc& doc, const std::string& location, std::vector<xmldom::CRecordPath> paths,
                    const SStreamOptions& options);
  EStep StepEvent();

  xmldom::IXMLDOMDocument2Ptr RecordDocument() const;
  xmldom::IXMLDOMDocument2Ptr ContextDocument() const;
  // The container open at `depth` (0: the root), in the context document.
  xmldom::IXMLDOMNodePtr ContainerNode(std::size_t depth) const;

 private:
  void CheckRoot(const xmldom::IXMLDOMNodePtr& root) const;
  void ApplyValidation();
  [[noreturn]] void RaiseReadFailure() const;

  std::string m_sLocation;
  SStreamOptions m_options;
  const SDocumentInfo* m_pInfo;
  xmldom::IXMLRecordStreamPtr m_spStream;
  xmldom::IXMLDOMSchemaCollectionPtr m_spSchemas;
  std::vector<xmldom::IXMLDOMNodePtr> m_containers;
  bool m_bLeft = false;  // the current step left the innermost container
  EStep m_eStep = EStep::Enter;
  int m_nDepth = 0;
  int m_nPath = -1;
  std::int64_t m_nLine = 0;
  std::optional<CStreamProblem> m_problem;
  std::optional<CStreamProblem> m_firstProblem;
};

}  // namespace detail

template <typename Root, typename... Paths>
class CRecordStream : public detail::CRecordStreamBase {
  static_assert(sizeof...(Paths) > 0, "a record stream reads the records of at least one path");

  template <std::size_t P>
  using PathAt = std::tuple_element_t<P, std::tuple<Paths...>>;

 public:
  // The records of one path come as their class, of several as a variant
  // whose index is the path's.
  using Record =
      std::conditional_t<sizeof...(Paths) == 1, RecordOf<std::tuple_element_t<0, std::tuple<Paths...>>>,
                         std::variant<RecordOf<Paths>...>>;

  CRecordStream(const CTypedDoc& doc, const std::string& location, const SStreamOptions& options = {})
      : CRecordStreamBase(doc, location, {detail::PathSteps<Paths>::Steps()...}, options) {}

  // Moves to the next event.
  EStep Step() { return StepEvent(); }

  // The next record; nothing once the document is over.
  std::optional<Record> Next() {
    for (;;) {
      switch (Step()) {
        case EStep::Record:
          return CurrentRecord();
        case EStep::End:
          return std::nullopt;
        default:
          break;
      }
    }
  }

  // At a Record step: the record, of the path it ends.
  Record CurrentRecord() { return RecordAt(std::make_index_sequence<sizeof...(Paths)>()); }
  template <std::size_t P>
  RecordOf<PathAt<P>> CurrentRecordOf() {
    return detail::RecordAccess::ReadDocumentElement<typename PathAt<P>::RecordMember>(RecordDocument());
  }

  // The root: its attributes, and the elements on no path it held so far.
  Root GetRoot() {
    Root root(ContextDocument());
    if constexpr (TypedNodeValue<Root>) {
      if constexpr (Root::kHasDerivedTypes) {
        detail::NodeCast::SetActualType(root, &detail::NodeCast::Resolve(root.GetDOMNode(), Root::kTypeInfo));
      }
    }
    return root;
  }

  // The container of path P open at `Depth` (1 to the path's length less
  // one), as its member's class.
  template <std::size_t Depth, std::size_t P = 0>
  ContainerOf<PathAt<P>, Depth> Container() {
    static_assert(Depth >= 1 && Depth < PathAt<P>::kLength, "a container is above the records of its path");
    Root root = GetRoot();
    return detail::RecordAccess::Read<typename PathAt<P>::template Member<Depth>>(root, ContainerNode(Depth));
  }

  class iterator {
   public:
    using value_type = Record;
    using difference_type = std::ptrdiff_t;

    iterator() = default;
    explicit iterator(CRecordStream* stream) : m_pStream(stream) { ++*this; }
    Record& operator*() { return *m_record; }
    Record* operator->() { return &*m_record; }
    iterator& operator++() {
      m_record = m_pStream->Next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return !m_record; }

   private:
    CRecordStream* m_pStream = nullptr;
    std::optional<Record> m_record;
  };

  // One pass: begin() starts where the stream stands.
  iterator begin() { return iterator(this); }
  std::default_sentinel_t end() { return {}; }

 private:
  template <std::size_t... P>
  Record RecordAt(std::index_sequence<P...>) {
    if constexpr (sizeof...(Paths) == 1) {
      return CurrentRecordOf<0>();
    } else {
      std::optional<Record> record;
      ((PathIndex() == static_cast<int>(P)
            ? (void)record.emplace(std::in_place_index<P>, CurrentRecordOf<P>())
            : void()),
       ...);
      return std::move(*record);
    }
  }
};

}  // namespace ostrel::binding
