// Evaluation of the recognised query forms by walking children or
// attributes: the same nodes, in the same order, and the same failures as
// libxml2's XPath engine gives for them.
#pragma once

#include <string>
#include <vector>

#include "query/selection.h"
#include "query/selection_state.h"
#include "query/simple_query.h"

namespace xmldom::query {

com::HRESULT SelectAllSimple(const SimpleQuery& query, const SelectionRequest& request,
                             SelectionCache::State& state, std::vector<xmlNodePtr>& out, std::string& error);

// Answers a positional query that repeats the stem of the last one on the
// same context ("p:item[position() = 7]" after "p:item[position() = 6]")
// from the cursor; false when the request is no such repeat.
bool SelectFirstFromCursor(const SelectionRequest& request, SelectionCache::State& state, xmlNodePtr& out);

com::HRESULT SelectFirstSimple(const SimpleQuery& query, const SelectionRequest& request,
                               SelectionCache::State& state, xmlNodePtr& out, std::string& error);

}  // namespace xmldom::query
