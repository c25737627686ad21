// SPDX-License-Identifier: MIT
// The text of an embedded schema document, inflated where it is compressed.
#pragma once

#include <string>

#include "ostrel/binding/binding_schemas.h"

namespace ostrel::binding {

// Raises CXmlException naming the document when its compressed pieces do
// not inflate to its size (a damaged binding).
std::string TextOf(const SSchemaText& document);

}  // namespace ostrel::binding
