// SPDX-License-Identifier: MIT
#include "objects/tree_moves.h"

#include "objects/proxy.h"
#include "tree/content_move.h"
#include "tree/failure.h"
#include "tree/free_check.h"
#include "tree/lifetime.h"

namespace xmldom::core {
namespace {

// The count of `object` as its AddRef and Release report it.
std::uint32_t References(com::IUnknown* object) noexcept {
  // Raising the count first keeps Release from reaching zero: with a single holder it goes 1, 2,
  // 1, and the answer is 1.
  object->AddRef();
  return object->Release();
}

class TreeMoves final : public ITreeMoves {
 public:
  // Declining is not a failure: if `source` has another holder, its content may be seen, or
  // `target` lies inside it, the answer is S_OK with *moved still false, and nothing has been
  // changed. The caller has to read *moved, not just the result.
  HRESULT moveContentIfUnseen(IXMLDOMNode* source, IXMLDOMNode* target, bool* moved) override {
    if (moved == nullptr) return FailNullOut();
    *moved = false;
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr from = NodeOf(source);
      const xmlNodePtr to = NodeOf(target);
      if (from == nullptr || to == nullptr) return FailNullArgument();
      if (to->type != XML_ELEMENT_NODE) return Fail(E_INVALIDARG, "The target of a move must be an element");
      // The caller's reference is the one `source` must be held by alone.
      if (References(source) != 1 || !ContentMoveIsUnseen(from) || IsInside(to, from)) return S_OK;
      const FreeCheck check;
      MoveContent(from, to);
      *moved = true;
      return S_OK;
    });
  }

  HRESULT releaseUnheldChildren(IXMLDOMNode* fragment) override {
    return Guarded([&]() -> HRESULT {
      const xmlNodePtr node = NodeOf(fragment);
      if (node == nullptr) return FailNullArgument();
      if (node->type != XML_DOCUMENT_FRAG_NODE)
        return Fail(E_INVALIDARG, "Only a document fragment can do that");
      const FreeCheck check;
      ReleaseUnheldChildren(node);
      return S_OK;
    });
  }

 private:
  // The walk starts at `node` itself, so a source that is also the target counts as inside. Moving
  // content into its own subtree would leave a cycle in the tree.
  static bool IsInside(const xmlNode* node, const xmlNode* ancestor) noexcept {
    for (const xmlNode* n = node; n != nullptr; n = n->parent) {
      if (n == ancestor) return true;
    }
    return false;
  }
};

}  // namespace

ITreeMoves* TreeMovesService() noexcept {
  static TreeMoves service;
  return &service;
}

}  // namespace xmldom::core
