// CValueError: a typed value that does not fit its schema type.
#pragma once

#include <ostrel/base/ostrel_exception.h>

#include <string>
#include <string_view>

namespace handwritten_binding {

// Thrown by the generated accessors when a value read from the document does
// not parse as the member's type, or when a value to be written lies outside
// the type's range. The message names the member ("<ele>" for an element,
// "@lat" for an attribute), its owner (the element read, or the type of the
// node written), the offending text and what the type expects. Catch it as CValueError or as
// ostrel::COstrelException; its code is 0.
class CValueError : public ostrel::COstrelException {
 public:
  CValueError(std::string_view member, std::string_view owner, std::string_view value,
              std::string_view expected);

  const std::string& GetMember() const noexcept { return m_sMember; }
  const std::string& GetValue() const noexcept { return m_sValue; }

 private:
  std::string m_sMember;
  std::string m_sValue;
};

}  // namespace binding
