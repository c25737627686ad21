// Moving a detached subtree into another xmlDoc.
#pragma once

#include <libxml/tree.h>

#include <cstdint>

#include "tree/doc_state.h"

namespace xmldom::core {

// The proxy counts a move takes from the source document; dropped when the
// operation is over (which may free the source document), so that the source
// stays alive while the operation still reads it.
class PendingRelease {
 public:
  PendingRelease() noexcept = default;
  PendingRelease(DocState* state, std::uint32_t count) noexcept : state_(state), count_(count) {}
  PendingRelease(PendingRelease&& other) noexcept : state_(other.state_), count_(other.count_) {
    other.count_ = 0;
  }
  PendingRelease& operator=(PendingRelease&&) = delete;
  ~PendingRelease() {
    if (count_ != 0) DropProxies(state_, count_);
  }

 private:
  DocState* state_ = nullptr;
  std::uint32_t count_ = 0;
};

// Moves `top` (unlinked or about to be placed) and everything below it to
// `to`: doc pointers, names owned by the source's dictionary, entity
// references (re-resolved in the target), stored namespaces, ID
// registrations, and the proxies' counts (added to the target at once).
[[nodiscard]] PendingRelease MoveToDocument(xmlNodePtr top, xmlDocPtr to);

}  // namespace xmldom::core
