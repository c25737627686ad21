// Evaluation of the recognised query forms by walking children or
// attributes: the same nodes, in the same order, and the same failures as
// libxml2's XPath engine gives for them.
#pragma once

#include <string>
#include <vector>

#include "query/positional_cursors.h"
#include "query/selection.h"
#include "query/simple_query.h"

namespace xmldom::query {

com::HRESULT SelectAllSimple(const SimpleQuery& query, const SelectionRequest& request,
                             PositionalCursors& cursors, std::vector<xmlNodePtr>& out, std::string& error);

com::HRESULT SelectFirstSimple(const SimpleQuery& query, const SelectionRequest& request,
                               PositionalCursors& cursors, xmlNodePtr& out, std::string& error);

}  // namespace xmldom::query
