// SPDX-License-Identifier: MIT
// Turning schema names into C++ identifiers and file names.
#pragma once

#include <cstddef>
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

// lower_snake_case for file names: "wptType" -> "wpt_type", "class_" ->
// "class" (no underscore first or last).
std::string SnakeCase(std::string_view identifier);

// Every file name ostrel-xsd chooses ends in this before its extension
// ("wpt_type_xsd.h"): no standard or system header does, so a binding's
// directory on the include path shadows none (a type named time gives no
// time.h).
inline constexpr std::string_view kGeneratedFileSuffix = "_xsd";

// A file stem the file system takes: at most kMaximumFileStem characters.
// A longer one keeps its first characters and ends in "_" and 16 hexadecimal
// digits of a hash of the whole stem (64-bit FNV-1a), so that it stays the
// same for the same name and differs between names.
inline constexpr std::size_t kMaximumFileStem = 100;
std::string ShortenedFileStem(std::string_view stem);

// The name of the umbrella header and source when none is given: the first
// schema's file stem in snake case, shortened, with the generated suffix
// ("time.xsd" -> "time_xsd", "75039.xsd" -> "75039_xsd").
std::string DefaultBindingName(std::string_view schemaStem);

// C++ keywords, reserved identifiers ("__", "_X"), and the names of macros
// that would replace an identifier in generated code: those the compiler
// predefines (linux and unix under -std=gnu++20) and those of the headers
// generated code includes (errno, EOF, offsetof, SYS_read, ...), as the
// build of ostrel-xsd found them. Such a name needs a suffix.
bool IsReserved(std::string_view identifier);

// Whether the headers of generated code declare something of this name at
// global scope (::time, ::std, ::ostrel): no generated namespace may have it.
bool IsGlobalName(std::string_view identifier);

// The key names collide by: names that differ only in case collide.
std::string FoldedKey(std::string_view identifier);

}  // namespace ostrel::xsd
