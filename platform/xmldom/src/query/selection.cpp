// SPDX-License-Identifier: MIT
#include "query/selection.h"

#include "query/fast_path.h"
#include "query/positional_cursors.h"
#include "query/xpath_engine.h"

namespace xmldom::query {

// Routes each selection to the direct walk or to the XPath engine, depending on whether
// ParseSimpleQuery recognises the text. Both entry points reset their output before checking the
// context, so E_POINTER leaves nothing of an earlier call. Only the direct walk is given the
// cache's cursors.
SelectionCache::SelectionCache() : m_cursors(std::make_unique<PositionalCursors>()) {}

// Defined here because deleting through the unique_ptr needs the complete PositionalCursors, which
// the header only declares.
SelectionCache::~SelectionCache() = default;

void SelectionCache::Invalidate() noexcept { m_cursors->Invalidate(); }

std::uint64_t SelectionCache::examined_by_positional_fetches() const noexcept {
  return m_cursors->examined();
}

com::HRESULT SelectAll(const SelectionRequest& request, SelectionCache& cache, std::vector<xmlNodePtr>& out,
                       std::string& error) {
  out.clear();
  if (request.context == nullptr) return com::E_POINTER;
  if (const auto simple = ParseSimpleQuery(request.query)) {
    return SelectAllSimple(*simple, request, cache.cursors(), out, error);
  }
  return SelectAllWithEngine(request, out, error);
}

com::HRESULT SelectFirst(const SelectionRequest& request, SelectionCache& cache, xmlNodePtr& out,
                         std::string& error) {
  out = nullptr;
  if (request.context == nullptr) return com::E_POINTER;
  if (const auto simple = ParseSimpleQuery(request.query)) {
    return SelectFirstSimple(*simple, request, cache.cursors(), out, error);
  }
  // There is no early stop here: the engine collects and sorts the whole set, so the front is
  // first in document order. No match is a success with a null result.
  std::vector<xmlNodePtr> all;
  const com::HRESULT hr = SelectAllWithEngine(request, all, error);
  if (com::SUCCEEDED(hr) && !all.empty()) out = all.front();
  return hr;
}

}  // namespace xmldom::query
