// Name checks shared by the query parsers.
#pragma once

#include <string_view>

namespace xmldom::query {

// True for an XML name without colon, by libxml2's own rules (which its XPath
// parser follows too).
bool IsNCName(std::string_view name);

}  // namespace xmldom::query
