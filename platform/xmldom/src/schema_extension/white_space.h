// SPDX-License-Identifier: MIT
// The xs:whiteSpace normalisation a simple type applies before its lexical
// and facet checks, and the items of a list, which white space separates.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace xmldom::schema_extension {

// Ordered: a restriction may only strengthen the mode of its base.
enum class EWhiteSpace { Preserve = 0, Replace = 1, Collapse = 2 };

// The mode of a built-in type: xs:string preserves, xs:normalizedString
// replaces, every other built-in type collapses.
EWhiteSpace BuiltinWhiteSpace(std::string_view builtinType) noexcept;

// "preserve", "replace" or "collapse"; false for any other text.
bool ParseWhiteSpace(std::string_view text, EWhiteSpace& mode) noexcept;

// Replace: tab, line feed and carriage return become spaces. Collapse: then
// runs of spaces become one and leading and trailing spaces go.
std::string Normalised(std::string_view text, EWhiteSpace mode);

// The items of a list: the runs of characters between white space.
std::vector<std::string> ListItems(std::string_view text);

}  // namespace xmldom::schema_extension
