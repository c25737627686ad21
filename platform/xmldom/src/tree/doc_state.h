// The per-xmlDoc bookkeeping of the node layer, held in xmlDoc::_private.
//
// A Document object owns its current xmlDoc and, after a reload, any old
// xmlDoc whose nodes still have proxies ("retired": its top-level nodes were
// detached, it lives until its last proxy goes).
#pragma once

#include <libxml/tree.h>

#include <cstdint>

namespace xmldom::core {

class Document;

struct DocState {
  Document* owner = nullptr;
  xmlDocPtr doc = nullptr;
  std::uint32_t proxies = 0;   // live proxies of nodes whose doc is this xmlDoc
  std::uint64_t revision = 0;  // bumped on every change to the tree
  bool retired = false;
};

inline DocState* StateOf(const xmlDoc* doc) noexcept { return static_cast<DocState*>(doc->_private); }
inline DocState* StateOf(const xmlNode* node) noexcept { return StateOf(node->doc); }

// Records a change to the tree of `doc`: invalidates the selection cache and
// the node lists' cursors.
void TreeChanged(xmlDocPtr doc) noexcept;

// Records that nodes of `doc` were made: the selection cache remembers nodes
// by address, and a new node may sit where a freed one was.
void NodesCreated(xmlDocPtr doc) noexcept;

// Adds/drops proxy counts of `state`. Dropping the last may free a retired
// xmlDoc and the Document object itself.
void AddProxies(DocState* state, std::uint32_t count) noexcept;
void DropProxies(DocState* state, std::uint32_t count) noexcept;

}  // namespace xmldom::core
