// SPDX-License-Identifier: MIT
#include "ostrel/binding/document_writer.h"

#include <algorithm>

#include "internal/binding/com_check.h"
#include "internal/binding/dom_access.h"
#include "ostrel/binding/member.h"
#include "ostrel/binding/text_encoding.h"

namespace ostrel::binding::detail {
namespace {

// Entries are compared by their values, not their addresses, so equal entries held in different
// tables count as the same one.
bool SameEntry(const CNode::SContentMember& a, const CNode::SContentMember& b) {
  return a.rank == b.rank && a.match == b.match && a.namespaceURI == b.namespaceURI &&
         a.localName == b.localName;
}

// Only the first entry is looked up in the model, so entries must not be empty.
bool TakesMember(CNode::CContentModel model, CNode::CContentModel entries) {
  return std::any_of(model.begin(), model.end(),
                     [&](const CNode::SContentMember& entry) { return SameEntry(entry, entries.front()); });
}

}  // namespace

CDocumentWriterBase::CDocumentWriterBase(CDocumentWriterBase&&) noexcept = default;
CDocumentWriterBase& CDocumentWriterBase::operator=(CDocumentWriterBase&&) noexcept = default;
CDocumentWriterBase::~CDocumentWriterBase() = default;

CDocumentWriterBase::CDocumentWriterBase(CTypedDoc& doc, const std::string& location, CTypedNode& root)
    : m_sLocation(location) {
  doc.FinalizeRoot(root);
  xmldom::IXMLDOMDocument2Ptr document;
  const xmldom::IXMLDOMNodePtr dom = root.GetDOMNode();
  RaiseIfFailed(dom->get_ownerDocument(document.Receive()), dom);
  RaiseIfFailed(
      xmldom::CreateRecordWriter(text::Utf8FromNarrow(location), document.get(), m_spWriter.Receive()));
}

// A last rank of -1 means that nothing has been added yet: it lies below every rank from 0 up, so
// the first element may have any of those.
void CDocumentWriterBase::StartWith(std::unique_ptr<CTypedNode> root) {
  m_open.push_back({std::move(root), -1});
}

std::string CDocumentWriterBase::InnermostLabel() { return ElementLabel(Innermost().GetNodeName()); }

// Pending children are written first, because checking them can raise lastRank, which the rank
// test below relies on. Equal ranks pass, so an element can repeat: after rank 2, another 2 is
// accepted and a 1 throws. The rank is only remembered here; Added makes it the last rank once the
// element exists.
void CDocumentWriterBase::BeforeAdding(int rank, CNode::CContentModel entries, const std::string& label) {
  if (m_bCommitted) throw CXmlException(0, m_sLocation + " is written already");
  WritePending();
  if (!TakesMember(RecordAccess::ContentModel(Innermost()), entries)) {
    throw CXmlException(0,
                        label + " is no element of " + InnermostLabel() + " (writing " + m_sLocation + ")");
  }
  if (rank < m_open.back().lastRank) {
    throw CXmlException(0, label + " cannot follow what " + InnermostLabel() +
                               " holds already: the schema puts it before (writing " + m_sLocation + ")");
  }
  m_nAddedRank = rank;
}

// With write false the element stays pending, and the next BeforeAdding, Close or Commit writes
// it.
void CDocumentWriterBase::Added(bool write) {
  ++m_nAdded;
  m_open.back().lastRank = m_nAddedRank;
  if (write) WritePending();
}

void CDocumentWriterBase::Opened(std::unique_ptr<CTypedNode> element) {
  // The writer is given the node before the element is moved onto the stack, and a failure here
  // leaves the stack as it was.
  RaiseIfFailed(m_spWriter->open(element->GetDOMNode().get()), m_spWriter);
  m_nAdded = 0;
  m_open.push_back({std::move(element), -1});
}

void CDocumentWriterBase::WritePending() {
  std::int32_t pending = 0;
  RaiseIfFailed(m_spWriter->get_pendingCount(&pending), m_spWriter);
  if (pending == 0) return;
  // m_nAdded counts the children that came through BeforeAdding and had their rank checked there.
  // More pending than that means some were added behind the writer's back: with one counted and
  // three pending the whole list is walked, with one and one the walk is skipped.
  if (pending > m_nAdded) CheckPendingOrder();
  RaiseIfFailed(m_spWriter->writeChildren(), m_spWriter);
  m_nAdded = 0;
}

// Elements added through an open element's own accessors: in schema order
// among themselves (as adding keeps them) and after what was written.
void CDocumentWriterBase::CheckPendingOrder() {
  SOpen& open = m_open.back();
  const CNode::CContentModel model = RecordAccess::ContentModel(*open.element);
  for (xmldom::IXMLDOMNodePtr child = dom::FirstChild(open.element->GetDOMNode()); child;
       child = dom::NextSibling(child)) {
    // Text, comments and other nodes that are not elements have no rank and are passed over.
    if (!dom::IsElement(child)) continue;
    const int index = RecordAccess::MemberIndex(model, child);
    const std::string label = ElementLabel(dom::NameOf(child));
    if (index < 0) {
      throw CXmlException(0,
                          label + " is no element of " + InnermostLabel() + " (writing " + m_sLocation + ")");
    }
    const int rank = model[static_cast<std::size_t>(index)].rank;
    if (rank < open.lastRank) {
      throw CXmlException(0, label + " cannot follow what " + InnermostLabel() +
                                 " holds already: the schema puts it before (writing " + m_sLocation + ")");
    }
    // Raising the rank at each step compares every child with the one before it: from a last rank
    // of 1, children ranked 1, 3, 2 fail at the third, since 2 is below 3.
    open.lastRank = rank;
  }
}

void CDocumentWriterBase::Close() {
  if (m_open.size() == 1) throw CXmlException(0, "Only the root is open: Commit ends " + m_sLocation);
  WritePending();
  RaiseIfFailed(m_spWriter->close(), m_spWriter);
  // The element leaves the stack only after its children and its end are written, because
  // WritePending works on the innermost entry.
  m_open.pop_back();
  m_nAdded = 0;
}

void CDocumentWriterBase::Commit() {
  if (m_bCommitted) throw CXmlException(0, m_sLocation + " is written already");
  while (m_open.size() > 1) Close();
  WritePending();
  RaiseIfFailed(m_spWriter->commit(), m_spWriter);
  // The flag is set last, so a commit that throws does not count as written; once set,
  // BeforeAdding and a second Commit throw.
  m_bCommitted = true;
}

}  // namespace ostrel::binding::detail
