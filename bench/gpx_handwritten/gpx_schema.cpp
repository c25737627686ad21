/*
 * Converts EFix values to and from their schema words. All three functions search the one table
 * kFixNames, so a new fix kind needs an entry there to be read, accepted and written by name.
 */
#include "gpx_handwritten/gpx_schema.h"

#include <array>
#include <utility>

namespace gpx_handwritten {
namespace {

constexpr std::array<std::pair<EFix, std::string_view>, 5> kFixNames = {{
    {EFix::None, "none"},
    {EFix::TwoD, "2d"},
    {EFix::ThreeD, "3d"},
    {EFix::Dgps, "dgps"},
    {EFix::Pps, "pps"},
}};

}  // namespace

// fixType restricts xsd:string, whose white space is kept: " 3d" is no fix.
std::optional<EFix> Fix::Parse(std::string_view text) {
  for (const auto& [value, name] : kFixNames) {
    if (name == text) {
      return value;
    }
  }
  return std::nullopt;
}

bool Fix::IsValid(EFix value) {
  for (const auto& entry : kFixNames) {
    if (entry.first == value) {
      return true;
    }
  }
  return false;
}

std::string Fix::Format(EFix value) {
  for (const auto& [candidate, name] : kFixNames) {
    if (candidate == value) {
      return std::string(name);
    }
  }
  // A value outside the table, such as one cast from 7, is written as its number, here "7".
  return std::to_string(static_cast<int>(value));
}

}  // namespace gpx_handwritten
