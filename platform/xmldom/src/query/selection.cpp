#include "query/selection.h"

#include "query/fast_path.h"
#include "query/selection_state.h"
#include "query/simple_query.h"
#include "query/xpath_engine.h"

namespace xmldom::query {

SelectionCache::SelectionCache() : state_(std::make_unique<State>()) {}

SelectionCache::~SelectionCache() = default;

void SelectionCache::Invalidate() noexcept { state_->Clear(); }

com::HRESULT SelectAll(const SelectionRequest& request, SelectionCache& cache, std::vector<xmlNodePtr>& out,
                       std::string& error) {
  out.clear();
  if (request.context == nullptr) return com::E_POINTER;
  if (const auto simple = ParseSimpleQuery(request.query)) {
    return SelectAllSimple(*simple, request, cache.state(), out, error);
  }
  return SelectAllWithEngine(request, out, error);
}

com::HRESULT SelectFirst(const SelectionRequest& request, SelectionCache& cache, xmlNodePtr& out,
                         std::string& error) {
  out = nullptr;
  if (request.context == nullptr) return com::E_POINTER;
  if (SelectFirstFromCursor(request, cache.state(), out)) return com::S_OK;
  if (const auto simple = ParseSimpleQuery(request.query)) {
    return SelectFirstSimple(*simple, request, cache.state(), out, error);
  }
  std::vector<xmlNodePtr> all;
  const com::HRESULT hr = SelectAllWithEngine(request, all, error);
  if (com::SUCCEEDED(hr) && !all.empty()) out = all.front();
  return hr;
}

}  // namespace xmldom::query
