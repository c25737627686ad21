// SPDX-License-Identifier: MIT
// CDocumentWriter: a document of any size written through its generated
// classes one record at a time, in memory bounded by the largest record.
//
//   orders::COrdersDoc doc;
//   orders::ordersType root;                        // its attributes, and what comes before the records
//   auto writer = doc.WriteOrders("orders.xml", root);
//   for (...) {
//     orders::OrderType order = writer.AddNew<orders::ordersType::OrderMember>();
//     order.SetId(...);                             // built in place, written at the next call
//   }
//   writer.Commit();                                // the end tag; the file replaces orders.xml
//
// The root is finalized as Save finalizes it (its namespaces declared, its
// schema location written) and its start tag written with what it holds
// then. From then on an element is added to the innermost open element (the
// root, at first) through the member it belongs to, exactly as that
// member's Add or AddNew adds it (a node's content moved or copied in, a
// value checked against its type's facets), written as Save writes it in
// place, and let go; Open and OpenNew add an element and open it, so that
// what follows goes inside it until Close. The file is the one Save writes of
// the whole document built in memory (canonically: an element opened and
// given nothing is written with a start and an end tag).
//
// Schema order holds across records as within them: an element whose member
// comes before one already written in the same parent is refused
// (CXmlException), as nothing can be put back before what is written. An
// element added through an open element's own accessors is written at the
// writer's next call, and checked then.
//
// Saved as Save saves: into a temporary file replaced over the target at
// Commit, so that a writer that fails, or is destroyed without Commit, leaves
// an existing file as it was and nothing behind. Failures of the DOM service
// (an encoding it refuses, a name the encoding cannot hold, a full disk)
// raise com::_com_error with its reason, and the writer refuses every call
// after one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ostrel/binding/document_class.h"
#include "ostrel/binding/export.h"
#include "ostrel/binding/record_access.h"
#include "ostrel/xmldom/record_writer.h"

namespace ostrel::binding {

namespace detail {

// The work of every document writer; the template below adds the members.
class OSTREL_BINDING_API CDocumentWriterBase {
 public:
  CDocumentWriterBase(CDocumentWriterBase&&) noexcept;
  CDocumentWriterBase& operator=(CDocumentWriterBase&&) noexcept;
  ~CDocumentWriterBase();

  // Closes the innermost open element (not the root: Commit does).
  void Close();
  // Closes every open element, writes the root's end tag and puts the file
  // in place. The writer takes no call after it.
  void Commit();
  // How many elements are open: 1 while only the root is.
  int OpenCount() const noexcept { return static_cast<int>(m_open.size()); }
  const std::string& Location() const noexcept { return m_sLocation; }

 protected:
  CDocumentWriterBase(CTypedDoc& doc, const std::string& location, CTypedNode& root);

  // The element the next member is added to.
  CTypedNode& Innermost() { return *m_open.back().element; }
  // Before an element of the member of `rank` (`entries`, named `label`) is
  // added: what waits is written, and the member is checked to be one of
  // the innermost open element's, not before what was written in it.
  void BeforeAdding(int rank, CNode::CContentModel entries, const std::string& label);
  // After: it waits for the next call (AddNew), or is written at once.
  void Added(bool write);
  void Opened(std::unique_ptr<CTypedNode> element);
  void StartWith(std::unique_ptr<CTypedNode> root);

 private:
  struct SOpen {
    std::unique_ptr<CTypedNode> element;
    int lastRank;  // of the last member written in it; -1 before any
  };

  void WritePending();
  void CheckPendingOrder();
  std::string InnermostLabel();

  std::string m_sLocation;
  xmldom::IXMLRecordWriterPtr m_spWriter;
  std::vector<SOpen> m_open;
  int m_nAdded = 0;       // what waits that the writer added itself
  int m_nAddedRank = -1;  // the member of the last of those
  bool m_bCommitted = false;
};

}  // namespace detail

template <typename Root>
class CDocumentWriter : public detail::CDocumentWriterBase {
  static_assert(TypedNodeValue<Root>, "a document writer writes a root of a complex type");

 public:
  CDocumentWriter(CTypedDoc& doc, const std::string& location, Root& root)
      : CDocumentWriterBase(doc, location, root) {
    StartWith(std::make_unique<Root>(root));
  }

  // A node (its content moved or copied in, as Add does) or a value, as the
  // next element of member M of the innermost open element, written at once.
  template <typename M>
  requires NodeValue<typename M::ValueType>
  void Add(ValueOf<M>& node) {
    BeforeAdding(M::kRank, M::kEntries, M::Label());
    detail::RecordAccess::Add<M>(Innermost(), node);
    Added(true);
  }
  template <typename M>
  requires(!NodeValue<typename M::ValueType>) void Add(const ValueOf<M>& value) {
    BeforeAdding(M::kRank, M::kEntries, M::Label());
    detail::RecordAccess::AddValue<M>(Innermost(), value);
    Added(true);
  }

  // A new element of member M, built in place: fill it before the next call
  // of the writer, which writes it.
  template <typename M>
  ValueOf<M> AddNew() {
    BeforeAdding(M::kRank, M::kEntries, M::Label());
    ValueOf<M> node = detail::RecordAccess::AddNew<M>(Innermost());
    Added(false);
    return node;
  }

  // Adds `node` as Add does and opens it: it is written up to its start tag
  // (with what it holds, at the next call) and takes what follows until
  // Close. The result stands for the open element.
  template <typename M>
  ValueOf<M> Open(ValueOf<M>& node) {
    BeforeAdding(M::kRank, M::kEntries, M::Label());
    detail::RecordAccess::Add<M>(Innermost(), node);
    Added(false);
    Opened(std::make_unique<ValueOf<M>>(node));
    return node;
  }
  template <typename M>
  ValueOf<M> OpenNew() {
    ValueOf<M> node = AddNew<M>();
    Opened(std::make_unique<ValueOf<M>>(node));
    return node;
  }
};

}  // namespace ostrel::binding
