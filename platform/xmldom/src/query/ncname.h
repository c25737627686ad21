// SPDX-License-Identifier: MIT
// Name checks shared by the query parsers.
#pragma once

#include <string_view>

namespace xmldom::query {

// True for an XML name without colon (UTF-8), by the rules the parser applies
// to documents (XML 1.0 fifth edition). Every name a loaded document can hold
// therefore passes, so the library's own query forms always take the fast
// path, even for names libxml2's XPath parser (older rules) would refuse.
bool IsNCName(std::string_view name);

}  // namespace xmldom::query
