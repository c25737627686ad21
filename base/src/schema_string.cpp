// SPDX-License-Identifier: MIT
#include "ostrel/base/schema_string.h"

#include <utility>

namespace ostrel {

// Moves the string in at construction and hands out a separate copy from each ToString call.
CSchemaString::CSchemaString(std::string sValue) : m_sValue(std::move(sValue)) {}

CSchemaString::~CSchemaString() = default;

std::string CSchemaString::ToString() const { return m_sValue; }

}  // namespace ostrel
