// SPDX-License-Identifier: MIT
// A string value of an XML Schema type.
#pragma once

#include <string>

#include "ostrel/base/export.h"

namespace ostrel {

// Keeps one narrow string (in the process code page) and gives it back
// unchanged, embedded NULs included. It converts implicitly from std::string,
// so a plain string can be passed where a schema string is expected.
//
// Layout contract: the destructor is the first virtual function and ToString
// the next, so ToString is the third entry of the virtual table (the
// destructor takes two under the Itanium C++ ABI).
class OSTREL_BASE_API CSchemaString {
 public:
  CSchemaString() = default;          // the empty string
  CSchemaString(std::string sValue);  // NOLINT(google-explicit-constructor)
  CSchemaString(const CSchemaString&) = default;
  CSchemaString(CSchemaString&&) noexcept = default;
  CSchemaString& operator=(const CSchemaString&) = default;
  CSchemaString& operator=(CSchemaString&&) noexcept = default;
  virtual ~CSchemaString();

  // The value as a narrow string.
  virtual std::string ToString() const;

  bool IsEmpty() const noexcept { return m_sValue.empty(); }

 private:
  std::string m_sValue;
};

}  // namespace ostrel
