// SPDX-License-Identifier: MIT
// The fast path: the query forms the library builds itself, recognised and
// answered by walking children or attributes instead of by the XPath engine.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "query/child_match.h"
#include "query/positional_cursors.h"
#include "query/selection.h"

namespace xmldom::query {

// ---- Recognition -----------------------------------------------------------
// Recognition of the query forms the library builds itself:
//   name   p:name   name[position() = k]   p:name[position() = k]   @name   @p:name
// written exactly so (k a decimal integer, possibly negative). Anything else,
// including the same forms with other spacing, is left to the XPath engine.

enum class SimpleAxis { kChild, kAttribute };

struct SimpleQuery {
  SimpleAxis axis = SimpleAxis::kChild;
  std::string_view prefix;  // empty: no prefix
  std::string_view localName;
  // 1-based position for the predicate form; huge values are clamped to one
  // that still selects nothing, just like the engine.
  std::optional<long long> position;
};

std::optional<SimpleQuery> ParseSimpleQuery(std::string_view query);

// The position k of a predicate "[position() = k]" from its digits ("-4",
// "12"), clamped like SimpleQuery::position; nothing if not a decimal integer.
std::optional<long long> ParsePosition(std::string_view digits);

// ---- Evaluation ------------------------------------------------------------
// Evaluation of the recognised query forms by walking children or
// attributes: the same nodes, in the same order, and the same failures as
// libxml2's XPath engine gives for them.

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
