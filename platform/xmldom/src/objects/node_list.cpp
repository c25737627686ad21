// SPDX-License-Identifier: MIT
#include "objects/node_list.h"

#include <cstdint>

#include "objects/helper_object.h"
#include "objects/proxy.h"
#include "objects/shown_children.h"
#include "tree/failure.h"
#include "tree/lifetime.h"

namespace xmldom::core {
namespace {

using ListObject = HelperObject<IXMLDOMNodeList>;

// A live view of the children that keeps two caches, the length and the last item fetched. Each is
// stored with the document and revision it was taken at and is dropped when either differs. The
// document is compared as well because revisions of two documents may be equal by chance.
class ChildList final : public ListObject {
 public:
  ChildList(IXMLDOMNode* owner, xmlNodePtr parent) noexcept : owner_(owner), parent_(parent) {
    // Balanced by the Release in the destructor. parent_ is a bare pointer and relies on this
    // reference.
    owner_->AddRef();
  }

  HRESULT get_length(std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    // The children are counted on the first call and again only after a change; an empty list
    // caches 0 like any other length.
    if (!LengthValid()) {
      std::int32_t length = 0;
      for (xmlNodePtr c = First(); c != nullptr; c = c->next) ++length;
      length_ = length;
      length_revision_ = Revision();
      length_doc_ = parent_->doc;
    }
    *out = length_;
    return S_OK;
  }

  HRESULT get_item(std::int32_t index, IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    *out = nullptr;
    // Find expects an index of zero or more; its distance test and its walk back count on that.
    if (index < 0) return S_FALSE;
    return Guarded([&] { return ReturnNode(Find(index), out); });
  }

 private:
  ~ChildList() override { owner_->Release(); }

  xmlNodePtr First() const noexcept { return ShownFirstChild(parent_); }
  std::uint64_t Revision() const noexcept { return StateOf(parent_)->revision; }
  bool LengthValid() const noexcept {
    return length_ >= 0 && length_doc_ == parent_->doc && length_revision_ == Revision();
  }

  // Starts from the last item fetched when nothing changed since, walking
  // forward or back from it, or from the first child when that is nearer:
  // walking items in order, either way, costs O(1) per item.
  xmlNodePtr Find(std::int32_t index) {
    xmlNodePtr node = First();
    std::int32_t at = 0;
    // The cursor is used when it is nearer than the first child. With the cursor at 10, index 6
    // gives 4 < 6 and walks back four, index 4 gives 6 < 4 and walks from the start, and index 12
    // gives -2 < 12 and walks on two.
    if (CursorValid() && cursor_index_ - index < index) {
      node = cursor_;
      at = cursor_index_;
    }
    while (node != nullptr && at < index) {
      node = node->next;
      ++at;
    }
    while (node != nullptr && at > index) {
      node = node->prev;
      --at;
    }
    // An index past the end leaves the cursor where it was, so a loop that runs one too far does
    // not lose its place.
    if (node == nullptr) return nullptr;
    cursor_ = node;
    cursor_index_ = at;
    cursor_revision_ = Revision();
    cursor_doc_ = parent_->doc;
    return node;
  }
  bool CursorValid() const noexcept {
    // These tests must come before cursor_ is followed, since a node removed in the meantime may
    // be gone.
    return cursor_ != nullptr && cursor_doc_ == parent_->doc && cursor_revision_ == Revision();
  }

  IXMLDOMNode* owner_;
  xmlNodePtr parent_;
  xmlNodePtr cursor_ = nullptr;
  std::int32_t cursor_index_ = 0;
  std::uint64_t cursor_revision_ = 0;
  xmlDocPtr cursor_doc_ = nullptr;
  // -1 means never counted, since 0 is a real length.
  std::int32_t length_ = -1;
  std::uint64_t length_revision_ = 0;
  xmlDocPtr length_doc_ = nullptr;
};

// Later changes to the tree do not alter this list: it holds one reference to each object until it
// is destroyed, and get_item adds another for the caller.
class SnapshotList final : public ListObject {
 public:
  explicit SnapshotList(std::vector<IXMLDOMNode*> nodes) noexcept : nodes_(std::move(nodes)) {}

  HRESULT get_length(std::int32_t* out) override {
    if (out == nullptr) return FailNullOut();
    *out = static_cast<std::int32_t>(nodes_.size());
    return S_OK;
  }

  HRESULT get_item(std::int32_t index, IXMLDOMNode** out) override {
    if (out == nullptr) return FailNullOut();
    if (index < 0 || static_cast<std::size_t>(index) >= nodes_.size()) {
      *out = nullptr;
      return S_FALSE;
    }
    *out = nodes_[static_cast<std::size_t>(index)];
    (*out)->AddRef();
    return S_OK;
  }

 private:
  ~SnapshotList() override {
    for (IXMLDOMNode* node : nodes_) node->Release();
  }

  std::vector<IXMLDOMNode*> nodes_;
};

}  // namespace

// The object starts with a count of one, and that reference belongs to the caller.
IXMLDOMNodeList* NewChildList(IXMLDOMNode* owner, xmlNodePtr parent) { return new ChildList(owner, parent); }

IXMLDOMNodeList* NewSnapshotList(std::vector<IXMLDOMNode*> nodes) {
  return new SnapshotList(std::move(nodes));
}

}  // namespace xmldom::core
