// SPDX-License-Identifier: MIT
#include "naming/name_scope.h"

#include "naming/identifiers.h"

namespace ostrel::xsd {

// Hands out names unique within a scope: Claim tests a candidate, adds suffixes until one passes,
// then records its folded key.
void NameScope::Reserve(std::string_view name) { m_taken.insert(FoldedKey(name)); }

bool NameScope::Taken(std::string_view name) const { return m_taken.contains(FoldedKey(name)); }

std::string NameScope::Claim(const std::string& wanted, const Avoided& avoided) {
  const auto refused = [&](const std::string& name) {
    return (m_kind == EKind::Identifiers && IsReserved(name)) || (avoided && avoided(name));
  };
  const bool endsInDigit = !wanted.empty() && wanted.back() >= '0' && wanted.back() <= '9';
  std::string name = refused(wanted) ? wanted + "_" : wanted;
  // Refusal is tested again for each candidate. A second "class" finds "class_" taken and becomes
  // "class2"; a second "item2" becomes "item2_2".
  for (int suffix = 2; Taken(name) || refused(name); ++suffix) {
    name = wanted + (endsInDigit ? "_" : "") + std::to_string(suffix);
  }
  Reserve(name);
  return name;
}

}  // namespace ostrel::xsd
