/*
 * Builds the exception for a value that does not fit its schema type, composing the message before
 * the base class is constructed.
 */
#include "binding/value_error.h"

namespace binding {
namespace {

std::string DescribeFailure(std::string_view member, std::string_view owner, std::string_view value,
                            std::string_view expected) {
  // With member "lat" and owner "wptType" this gives "lat in wptType"; without an owner, just
  // "lat", so no dangling " in " appears.
  const std::string where = owner.empty() ? std::string(member) : std::string(member) + " in " + std::string(owner);
  return "Invalid value '" + std::string(value) + "' for " + where + ": expected " + std::string(expected);
}

}  // namespace

CValueError::CValueError(std::string_view member, std::string_view owner, std::string_view value,
                         std::string_view expected)
    : COstrelException(0, DescribeFailure(member, owner, value, expected), false),
      m_sMember(member),
      m_sValue(value) {}

}  // namespace binding
