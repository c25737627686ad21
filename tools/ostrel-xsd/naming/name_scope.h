// SPDX-License-Identifier: MIT
// NameScope: the names taken in one C++ scope (a namespace, a class, an
// enumeration, the output directory), handed out so that none collide.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace ostrel::xsd {

class NameScope {
 public:
  // What the names are: C++ identifiers, which keywords, macros and
  // reserved identifiers refuse, or file names, which only meet each other.
  enum class EKind { Identifiers, FileNames };
  explicit NameScope(EKind kind = EKind::Identifiers) : m_kind(kind) {}

  // Taken from the start: the names of the library that the scope sees.
  void Reserve(std::string_view name);
  bool Taken(std::string_view name) const;

  // Names a claim must not give besides the reserved words (names it would
  // meet in its own scope, compared exactly).
  using Avoided = std::function<bool(std::string_view name)>;

  // `wanted` when it is free, no reserved word (of identifiers) and not
  // avoided, else `wanted` with "_" for a reserved or avoided name, or the
  // first free suffix "2", "3", ... ("_2" after a digit). Names that differ
  // only in case collide.
  std::string Claim(const std::string& wanted, const Avoided& avoided = {});

 private:
  EKind m_kind;
  std::set<std::string> m_taken;  // folded keys
};

}  // namespace ostrel::xsd
