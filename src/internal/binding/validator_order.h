// SPDX-License-Identifier: MIT
// The order of two values of a built-in type as libxml2's validator
// compares them, asked of the DOM service.
#pragma once

#include <compare>
#include <string_view>

namespace ostrel::binding {

// `a` and `b` are texts of the built-in type `builtinType` that its codec
// read; unordered where the validator cannot order them. Raises
// com::_com_error when memory runs out.
std::partial_ordering ValidatorOrder(std::string_view builtinType, std::string_view a, std::string_view b);

}  // namespace ostrel::binding
