// SPDX-License-Identifier: MIT
// Turning schema names into C++ identifiers and file names.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::xsd {

// The name as an identifier, as close to it as C++ allows: letters, digits
// and underscores are kept, every other ASCII character (hyphen, dot, ...)
// becomes "_", a character beyond ASCII becomes "uXXXX" (its code point), a
// leading digit gets "_" before it, runs of "_" become one. Never empty.
std::string Identifier(std::string_view name);

// The identifier with its first letter upper case, as accessors use it:
// "lat" -> "Lat"; a separator makes the next letter upper case too
// ("first-name" -> "FirstName"). A name that starts with a digit, or has no
// letter or digit at all, gets `prefix` first.
std::string UpperCamel(std::string_view name, std::string_view prefix);

// lower_snake_case for file names: "wptType" -> "wpt_type".
std::string SnakeCase(std::string_view identifier);

// C++ keywords, and macros of the standard headers that would replace an
// identifier (NULL, EOF, errno names, ...): such a name needs a suffix.
bool IsReserved(std::string_view identifier);

// The key names collide by: names that differ only in case collide.
std::string FoldedKey(std::string_view identifier);

}  // namespace ostrel::xsd
