// SPDX-License-Identifier: MIT
// Evaluation through libxml2's XPath engine: every query the fast path does
// not recognise, and the reference the fast path is tested against.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "query/selection.h"

namespace xmldom::query {

com::HRESULT SelectAllWithEngine(const SelectionRequest& request, std::vector<xmlNodePtr>& out,
                                 std::string& error);

// The description of a failed query, shared with the fast path so that both
// report an error in the same words.
std::string DescribeXPathError(std::string_view message, std::string_view query,
                               std::optional<int> position = std::nullopt);

// libxml2's message for a prefix that no binding or declaration resolves.
inline constexpr std::string_view kUndefinedPrefixMessage = "Undefined namespace prefix";

}  // namespace xmldom::query
