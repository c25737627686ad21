// SPDX-License-Identifier: MIT
// Evaluation of the recognised query forms by walking children or
// attributes: the same nodes, in the same order, and the same failures as
// libxml2's XPath engine gives for them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "query/child_match.h"
#include "query/positional_cursors.h"
#include "query/selection.h"
#include "query/simple_query.h"

namespace xmldom::query {

// What the recognised forms do once their name test is resolved, for the
// selections below and the typed lookups of the node layer alike:
// The number of element children of `context` that pass `test` (`name`).
// Takes no cursor, so that counting never pushes a walk's cursor out.
std::size_t CountMatchingChildren(xmlNodePtr context, const NameTest& test) noexcept;
// The first attribute of `context` that passes `test` (`@name`), or null.
xmlNodePtr FirstMatchingAttribute(xmlNodePtr context, const NameTest& test) noexcept;

com::HRESULT SelectAllSimple(const SimpleQuery& query, const SelectionRequest& request,
                             PositionalCursors& cursors, std::vector<xmlNodePtr>& out, std::string& error);

com::HRESULT SelectFirstSimple(const SimpleQuery& query, const SelectionRequest& request,
                               PositionalCursors& cursors, xmlNodePtr& out, std::string& error);

}  // namespace xmldom::query
