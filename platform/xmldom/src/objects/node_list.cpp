// SPDX-License-Identifier: MIT
#include "objects/node_list.h"

#include <cstdint>

#include "objects/failure.h"
#include "objects/helper_object.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "tree/lifetime.h"

namespace xmldom::objects {
namespace {

using ListObject = HelperObject<IXMLDOMNodeList>;

// A live view of the children of one parent. It stores no items, only a length and a cursor to the
// last node fetched, each remembered with the document and revision it was taken at. Any mismatch
// makes the next call count or walk afresh.
class ChildList final : public ListObject {
 public:
  ChildList(IXMLDOMNode* owner, xmlNodePtr parent) noexcept : m_owner(owner), m_parent(parent) {
    // The reference on the owner is held for the life of the list, since every call reads
    // m_parent.
    m_owner->AddRef();
  }

  HRESULT get_length(std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    if (!LengthValid()) {
      std::int32_t length = 0;
      for (xmlNodePtr c = First(); c != nullptr; c = c->next) ++length;
      m_length = length;
      m_lengthRevision = Revision();
      m_lengthDoc = m_parent->doc;
    }
    *out = m_length;
    return S_OK;
  }

  HRESULT get_item(std::int32_t index, IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    if (index < 0) return S_FALSE;
    return Guarded([&] { return ReturnNode(Find(index), out); });
  }

 private:
  ~ChildList() override { m_owner->Release(); }

  xmlNodePtr First() const noexcept { return ShownFirstChild(m_parent); }
  std::uint64_t Revision() const noexcept { return tree::StateOf(m_parent)->revision; }
  // The document is compared as well as the revision because the parent can move to another
  // document, whose count could happen to be equal. A length of -1 means never counted.
  bool LengthValid() const noexcept {
    return m_length >= 0 && m_lengthDoc == m_parent->doc && m_lengthRevision == Revision();
  }

  // Starts from the last item fetched when nothing changed since, walking
  // forward or back from it, or from the first child when that is nearer:
  // walking items in order, either way, costs O(1) per item.
  xmlNodePtr Find(std::int32_t index) {
    xmlNodePtr node = First();
    std::int32_t at = 0;
    // Compares the steps back from the cursor with the steps from the start. With the cursor at
    // 10, index 6 is 4 steps back against 6 forward, so the cursor is used; index 3 is 7 against
    // 3, so the walk starts at the first child. An index beyond the cursor gives a negative
    // difference and uses it.
    if (CursorValid() && m_cursorIndex - index < index) {
      node = m_cursor;
      at = m_cursorIndex;
    }
    // At most one of the two loops moves, depending on which side of the index the walk starts.
    while (node != nullptr && at < index) {
      node = node->next;
      ++at;
    }
    while (node != nullptr && at > index) {
      node = node->prev;
      --at;
    }
    // An index past the end leaves the old cursor in place, so it still serves the next call.
    if (node == nullptr) return nullptr;
    m_cursor = node;
    m_cursorIndex = at;
    m_cursorRevision = Revision();
    m_cursorDoc = m_parent->doc;
    return node;
  }
  bool CursorValid() const noexcept {
    return m_cursor != nullptr && m_cursorDoc == m_parent->doc && m_cursorRevision == Revision();
  }

  IXMLDOMNode* m_owner;
  xmlNodePtr m_parent;
  xmlNodePtr m_cursor = nullptr;
  std::int32_t m_cursorIndex = 0;
  std::uint64_t m_cursorRevision = 0;
  xmlDocPtr m_cursorDoc = nullptr;
  std::int32_t m_length = -1;
  std::uint64_t m_lengthRevision = 0;
  xmlDocPtr m_lengthDoc = nullptr;
};

// A fixed list: later changes to the tree alter neither its length nor its order. It takes over
// one reference per node from the caller without adding its own, and gives them up when destroyed.
class SnapshotList final : public ListObject {
 public:
  explicit SnapshotList(std::vector<IXMLDOMNode*> nodes) noexcept : m_nodes(std::move(nodes)) {}

  HRESULT get_length(std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    *out = static_cast<std::int32_t>(m_nodes.size());
    return S_OK;
  }

  HRESULT get_item(std::int32_t index, IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    if (index < 0 || static_cast<std::size_t>(index) >= m_nodes.size()) {
      *out = nullptr;
      return S_FALSE;
    }
    *out = m_nodes[static_cast<std::size_t>(index)];
    (*out)->AddRef();
    // The caller gets a reference of its own, so the node object can outlive the list.
    return S_OK;
  }

 private:
  ~SnapshotList() override {
    for (IXMLDOMNode* node : m_nodes) node->Release();
  }

  std::vector<IXMLDOMNode*> m_nodes;
};

}  // namespace

// The new object starts with a count of one, which belongs to the caller; the final Release
// deletes it.
IXMLDOMNodeList* NewChildList(IXMLDOMNode* owner, xmlNodePtr parent) { return new ChildList(owner, parent); }

IXMLDOMNodeList* NewSnapshotList(std::vector<IXMLDOMNode*> nodes) {
  return new SnapshotList(std::move(nodes));
}

}  // namespace xmldom::objects
