// SPDX-License-Identifier: MIT
// XPath selection for the DOM service, on plain libxml2 trees.
//
// The library's own query forms (`name`, `p:name`, `name[position() = k]`,
// `p:name[position() = k]`, `@name`, `@p:name`) are evaluated by walking
// children or attributes directly, with the same results as the XPath engine;
// everything else goes to libxml2's XPath. Positional cursors kept in the
// SelectionCache (a few, one per context node and name) make fetching
// positions 1, 2, ..., n of one parent in turn O(n) in total while the tree
// does not change, even with other lookups in between: the node layer calls
// Invalidate() on every change to the document's tree.
#pragma once

#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ostrel/com/hresult.h"

namespace xmldom::query {

class PositionalCursors;

// A prefix bound for one evaluation (UTF-8).
struct NamespaceBinding {
  std::string prefix;
  std::string uri;
};

// Parses the "SelectionNamespaces" property value: `xmlns:p='uri'`
// declarations separated by white space, single or double quotes. Fails with
// E_FAIL and `error` on a syntax error.
com::HRESULT ParseSelectionNamespaces(std::string_view value, std::vector<NamespaceBinding>& out,
                                      std::string& error);

// Per-document state of the fast path (the positional cursors).
class SelectionCache {
 public:
  SelectionCache();
  ~SelectionCache();
  SelectionCache(const SelectionCache&) = delete;
  SelectionCache& operator=(const SelectionCache&) = delete;

  // Called by the node layer after every change to the document's tree, and
  // whenever a node of it is freed (its address may come back as a new node).
  void Invalidate() noexcept;

  // Children looked at by positional fetches so far, for tests that check
  // that walks continue from their cursors.
  std::uint64_t examined_by_positional_fetches() const noexcept;

  PositionalCursors& cursors() noexcept { return *m_cursors; }

 private:
  std::unique_ptr<PositionalCursors> m_cursors;
};

// Prefixes resolve through `bindings` in order (the caller puts the
// call's own extension binding first, then the selection namespaces), then
// through the declarations in scope at `context`.
struct SelectionRequest {
  xmlNodePtr context;
  std::string_view query;
  std::span<const NamespaceBinding> bindings;
};

// All matches in document order. A query that is not valid XPath or gives no
// node-set fails with E_FAIL and the engine's description in `error`.
// Results are elements, attributes (xmlAttr cast to xmlNode), text, CDATA,
// comments, processing instructions, documents; namespace nodes are dropped.
com::HRESULT SelectAll(const SelectionRequest& request, SelectionCache& cache, std::vector<xmlNodePtr>& out,
                       std::string& error);

// The first match, or null.
com::HRESULT SelectFirst(const SelectionRequest& request, SelectionCache& cache, xmlNodePtr& out,
                         std::string& error);

}  // namespace xmldom::query
