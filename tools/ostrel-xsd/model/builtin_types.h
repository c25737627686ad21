// SPDX-License-Identifier: MIT
// The built-in simple types of XML Schema 1.0 (xs:anyType is complex), each
// with its C++ side: its codec in the binding layer and the value type at
// the accessors. The one list of them.
#pragma once

#include <string_view>

namespace ostrel::xsd {

struct BuiltinCodec {
  std::string_view codec;      // "::ostrel::binding::xs::Decimal"
  std::string_view valueType;  // "::ostrel::binding::CDecimal"
  bool byValue;                // passed by value (numbers, bools) rather than by const reference
  bool stringValue;            // a std::string at the accessors
};

struct BuiltinType {
  std::string_view name;  // the local name in the XML Schema namespace
  BuiltinCodec codec;
};

// The built-in type of that local name; none for any other name.
const BuiltinType* FindBuiltinType(std::string_view name);

}  // namespace ostrel::xsd
