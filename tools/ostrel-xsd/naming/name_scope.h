// SPDX-License-Identifier: MIT
// NameScope: the names taken in one C++ scope (a namespace, a class, an
// enumeration, the output directory), handed out so that none collide.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace ostrel::xsd {

class NameScope {
 public:
  // Taken from the start: the names of the library that the scope sees.
  void Reserve(std::string_view name);
  bool Taken(std::string_view name) const;

  // `wanted` when it is free and no reserved word, else `wanted` with the
  // first free suffix "2", "3", ... ("_2" after a digit). Names that differ
  // only in case collide.
  std::string Claim(const std::string& wanted);

 private:
  std::set<std::string> m_taken;  // folded keys
};

}  // namespace ostrel::xsd
