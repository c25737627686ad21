// SPDX-License-Identifier: MIT
#include "plan/builtin_codecs.h"

#include <stdexcept>
#include <string>

namespace ostrel::xsd {

// Finds a built-in type by name and returns a reference to its codec; an unknown name raises
// std::logic_error.
const BuiltinCodec& CodecOfBuiltin(std::string_view builtin) {
  const BuiltinType* type = FindBuiltinType(builtin);
  if (type == nullptr) throw std::logic_error("no codec for the built-in type " + std::string(builtin));
  return type->codec;
}

}  // namespace ostrel::xsd
