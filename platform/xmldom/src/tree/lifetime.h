// SPDX-License-Identifier: MIT
// The lifetime model of the DOM service: what keeps a node, a subtree and a
// document alive. Every rule is stated here and counted in lifetime.cpp.
//
// - One proxy per node. A libxml2 node handed out to a caller has one COM
//   object, its proxy, found through node->_private; it is made on first
//   hand-out and destroyed when its count reaches zero (objects/proxy.h), so
//   the same node always comes back as the same interface pointer while
//   anyone holds it. The document node's proxy is the document object.
// - Two counts per document. The document object's COM count, the one
//   AddRef and Release report, counts references to the document only. The
//   live proxies of the nodes of each of its xmlDocs are counted apart, in
//   that xmlDoc's DocState (a detached declaration attribute counts as one
//   too). The document object and its xmlDoc go when both counts are zero
//   and no retired xmlDoc (the old tree of a reload, see below) still has
//   proxies. So a held node keeps its document alive, and nodes, fragments
//   and elements never keep the reported count up: a caller that holds the
//   only reference to a document reads a count of 1 from AddRef/Release,
//   whatever nodes of it are held (the library's scratch-document release,
//   CDoc::CheckDocumentCounter, relies on exactly that).
// - Detached subtrees. A node in a document's tree lives as long as the
//   document. A detached subtree (created and not placed, removed, replaced,
//   the old tree of a reload) lives while any node in it has a proxy, and is
//   freed when the last such proxy goes (DiscardIfUnreferenced).
// - Releasing fragments. A fragment asked to (ReleaseUnheldChildren) treats
//   each of its children as a detached subtree of its own: a child none of
//   whose nodes has a proxy leaves the fragment and is freed. The library's
//   scratch fragment is one: an element built there and let go would
//   otherwise stay until the whole scratch document goes.
// - Adoption. A subtree placed into another document moves to it whole
//   (adoption.h): its proxies are counted in the target from then on, and
//   the source keeps their counts until the operation is over.
// - No node with a proxy is ever freed by libxml2: the tree is linked with
//   tree_link.h instead of libxml2's merging helpers, nodes are detached
//   rather than freed, and FreeCheck (free_check.h) asserts it in debug
//   builds.
#pragma once

#include <libxml/tree.h>

#include <cstdint>

namespace xmldom::tree {

struct DocState;

// The object owning a document's xmlDocs (the document object), told what
// the counts below decide.
class DocumentOwner {
 public:
  // Nodes of one of its xmlDocs were changed, made or freed: whatever
  // remembers nodes by address or position (selection cursors) is stale.
  virtual void ForgetNodePositions() noexcept = 0;
  // The proxies of `state`, one of its xmlDocs, dropped to zero.
  virtual void ProxiesGone(DocState* state) noexcept = 0;

 protected:
  ~DocumentOwner() = default;
};

// The per-xmlDoc bookkeeping, held in xmlDoc::_private. A document object
// owns its current xmlDoc and, after a reload, any old xmlDoc whose nodes
// still have proxies ("retired": its top-level nodes were detached, it lives
// until its last proxy goes).
struct DocState {
  DocumentOwner* owner = nullptr;
  xmlDocPtr doc = nullptr;
  std::uint32_t proxies = 0;   // live proxies of nodes whose doc is this xmlDoc
  std::uint64_t revision = 0;  // bumped on every change to the tree
  bool retired = false;
  const xmlNode* releasingFragment = nullptr;  // see ReleaseUnheldChildren
};

inline DocState* StateOf(const xmlDoc* doc) noexcept { return static_cast<DocState*>(doc->_private); }
inline DocState* StateOf(const xmlNode* node) noexcept { return StateOf(node->doc); }

// Gives `doc` its bookkeeping, owned by `owner`. Throws std::bad_alloc.
DocState* NewState(DocumentOwner* owner, xmlDocPtr doc);
// Frees the xmlDoc of `state` and the state itself.
void FreeState(DocState* state) noexcept;

// Records a change to the tree of `doc`: bumps its revision (node lists
// keep their cursors by it) and makes the owner forget node positions.
// Inline: every link and unlink of a build pays for it.
inline void TreeChanged(xmlDocPtr doc) noexcept {
  DocState* state = StateOf(doc);
  ++state->revision;
  state->owner->ForgetNodePositions();
}

// Records that nodes of `doc` were made: a new node may sit where a freed
// one was, at an address something remembers.
inline void NodesCreated(xmlDocPtr doc) noexcept { StateOf(doc)->owner->ForgetNodePositions(); }

// Adds/drops proxy counts of `state`. Dropping the last tells the owner,
// which may free a retired xmlDoc and itself.
void AddProxies(DocState* state, std::uint32_t count) noexcept;
void DropProxies(DocState* state, std::uint32_t count) noexcept;

// Proxy counts taken from a document for the length of an operation and
// dropped when it is over (which may free the document), so that the
// document stays alive while the operation still reads it.
class PendingRelease {
 public:
  PendingRelease() noexcept = default;
  PendingRelease(DocState* state, std::uint32_t count) noexcept : m_state(state), m_count(count) {}
  PendingRelease(PendingRelease&& other) noexcept : m_state(other.m_state), m_count(other.m_count) {
    other.m_count = 0;
  }
  PendingRelease& operator=(PendingRelease&&) = delete;
  ~PendingRelease() {
    if (m_count != 0) DropProxies(m_state, m_count);
  }

 private:
  DocState* m_state = nullptr;
  std::uint32_t m_count = 0;
};

// True when `top` or any node below it (attributes and their text children
// included; entity references' children belong to their declaration and are
// not looked at) has a proxy.
bool SubtreeHasProxy(const xmlNode* top) noexcept;

// Frees the detached subtree that holds `node` when nothing in it has a
// proxy. Does nothing for nodes in a document's tree.
void DiscardIfUnreferenced(xmlNodePtr node) noexcept;

// Frees a detached top that has no proxy in it.
void FreeDetached(xmlNodePtr top) noexcept;

// Makes `fragment` release its children that nothing holds (above): those
// already so at once, the others when their last proxy goes. One fragment
// per xmlDoc; a later call moves the role to the new one.
void ReleaseUnheldChildren(xmlNodePtr fragment) noexcept;

// Whether `node` is a fragment that releases its unheld children.
inline bool ReleasesUnheldChildren(const xmlNode* node) noexcept {
  return node->type == XML_DOCUMENT_FRAG_NODE && StateOf(node)->releasingFragment == node;
}

// Unlinks `node` and frees it at once when nothing in it has a proxy.
// Returns true when it was freed.
bool UnlinkAndDiscard(xmlNodePtr node) noexcept;

}  // namespace xmldom::tree
