// SPDX-License-Identifier: MIT
// CValueError: a typed value that does not fit its schema type.
#pragma once

#include <string>
#include <string_view>

#include "ostrel/base/ostrel_exception.h"
#include "ostrel/binding/export.h"

namespace ostrel::binding {

// Raised by generated accessors when a value read from a document does not
// parse as the member's type, or when a value to be written does not meet
// the type (its range, its facets, a fixed value). The message names the
// member ("<ele>" for an element, "@lat" for an attribute), its owner (the
// element read, or the type of the node written), the offending text and
// what the type expects. Catch it as CValueError or as COstrelException; its
// code is 0.
class OSTREL_BINDING_API CValueError : public COstrelException {
 public:
  CValueError(std::string_view member, std::string_view owner, std::string_view value,
              std::string_view expected);

  const std::string& GetMember() const noexcept { return m_sMember; }
  const std::string& GetValue() const noexcept { return m_sValue; }

 private:
  std::string m_sMember;
  std::string m_sValue;
};

}  // namespace ostrel::binding
