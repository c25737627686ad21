// SPDX-License-Identifier: MIT
#include "ostrel/binding/value_error.h"

namespace ostrel::binding {
namespace {

// Piece by piece: GCC 12 warns falsely (-Wrestrict) on chains of string +.
std::string DescribeFailure(std::string_view member, std::string_view owner, std::string_view value,
                            std::string_view expected) {
  // Without an owner this stays empty, and empty pieces add nothing: member "size", value "x",
  // expected "a number" give "Invalid value 'x' for size: expected a number".
  const std::string_view in = owner.empty() ? std::string_view() : std::string_view(" in ");
  std::string message;
  for (const std::string_view piece : {std::string_view("Invalid value '"), value, std::string_view("' for "),
                                       member, in, owner, std::string_view(": expected "), expected}) {
    message += piece;
  }
  return message;
}

}  // namespace

// The base is initialised first, with the finished message. Member and value are also kept
// separately; owner and expected go only into the message text.
CValueError::CValueError(std::string_view member, std::string_view owner, std::string_view value,
                         std::string_view expected)
    : COstrelException(0, DescribeFailure(member, owner, value, expected), false),
      m_sMember(member),
      m_sValue(value) {}

}  // namespace ostrel::binding
