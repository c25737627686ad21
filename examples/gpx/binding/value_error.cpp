#include "binding/value_error.h"

namespace binding {
namespace {

std::string DescribeFailure(std::string_view member, std::string_view owner, std::string_view value,
                            std::string_view expected) {
  std::string message = "Invalid value '";
  message.append(value).append("' for ").append(member);
  if (!owner.empty()) {
    message.append(" in ").append(owner);
  }
  message.append(": expected ").append(expected);
  return message;
}

}  // namespace

CValueError::CValueError(std::string_view member, std::string_view owner, std::string_view value,
                         std::string_view expected)
    : COstrelException(0, DescribeFailure(member, owner, value, expected), false),
      m_sMember(member),
      m_sValue(value) {}

}  // namespace binding
