// SPDX-License-Identifier: MIT
// The order of two values of a built-in type of XML Schema, as libxml2's
// validator compares them for bound and enumeration facets and fixed values.
#pragma once

#include <string_view>

#include "ostrel/com/hresult.h"
#include "ostrel/xmldom.h"

namespace xmldom {

// Dates and times with and without a time zone, and durations of months
// against durations of days, are only partially ordered: the validator's
// rules decide which pairs are Unordered.
enum class EValueOrder { Less, Equal, Greater, Unordered };

// How `a` compares with `b`, both texts (UTF-8) of the built-in type
// `builtinType` (its local name), read as the validator reads element
// content of the type (CValueCheck without facets accepts them). S_OK
// with the order; E_INVALIDARG when the type is unknown or a text is not of
// the type; E_OUTOFMEMORY when memory runs out. Any number of threads may
// call it at once.
OSTREL_XMLDOM_API com::HRESULT CompareValues(std::string_view builtinType, std::string_view a,
                                             std::string_view b, EValueOrder& order) noexcept;

}  // namespace xmldom
