// SPDX-License-Identifier: MIT
// The C++ side of the built-in simple types (model/builtin_types.h lists
// them).
#pragma once

#include <string_view>

#include "model/builtin_types.h"

namespace ostrel::xsd {

// Every built-in simple type of XML Schema 1.0 has one.
const BuiltinCodec& CodecOfBuiltin(std::string_view builtin);

}  // namespace ostrel::xsd
