// SPDX-License-Identifier: MIT
// The C++ side of the built-in simple types: their codec in the binding
// layer and the value type at the accessors.
#pragma once

#include <string>
#include <string_view>

namespace ostrel::xsd {

struct BuiltinCodec {
  std::string_view codec;      // "::ostrel::binding::xs::Decimal"
  std::string_view valueType;  // "::ostrel::binding::CDecimal"
  bool byValue;                // passed by value (numbers, bools) rather than by const reference
  bool stringValue;            // a std::string at the accessors
};

// Every built-in simple type of XML Schema 1.0 has one.
const BuiltinCodec& CodecOfBuiltin(std::string_view builtin);

}  // namespace ostrel::xsd
