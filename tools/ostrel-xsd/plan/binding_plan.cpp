// SPDX-License-Identifier: MIT
#include "plan/binding_plan.h"

#include <algorithm>
#include <set>

namespace ostrel::xsd {

// Answers two questions about a plan without changing it: whether a member's own element may
// occur, decided by looking for the head in its substitution list, and which other namespaces the
// code of one namespace refers to, gathered from its classes, simple types and tags.
bool MemberPlan::HeadOccurs() const {
  if (substitutes == nullptr) return true;
  const auto& elements = substitutes->elements;
  return std::find(elements.begin(), elements.end(), substitutes->head) != elements.end();
}

std::vector<const NamespacePlan*> BindingPlan::Dependencies(const NamespacePlan& ns) const {
  std::set<const NamespacePlan*> needed;
  const auto note = [&](const ValueCodec& codec) {
    // A codec with neither pointer set, such as a built-in, adds nothing.
    if (codec.node != nullptr && codec.node->ns != &ns) needed.insert(codec.node->ns);
    if (codec.simple != nullptr && codec.simple->ns != &ns) needed.insert(codec.simple->ns);
  };
  for (const ClassPlan& plan : ns.classes) {
    for (const MemberPlan& member : plan.members) {
      note(member.value);
      if (member.substitutes != nullptr && member.substitutes->ns != &ns)
        needed.insert(member.substitutes->ns);
    }
    note(plan.content);
    if (plan.base != nullptr && plan.base->ns != &ns) needed.insert(plan.base->ns);
  }
  for (const SimpleTypePlan& simple : ns.simpleTypes) {
    note(simple.aliasOf);
    note(simple.base);
    note(simple.item);
    for (const ValueCodec& member : simple.members) note(member);
  }
  for (const ElementTagPlan& tag : ns.tags) note(tag.value);
  std::vector<const NamespacePlan*> ordered;
  // The set is ordered by address, which can differ between runs; walking the plan's own
  // namespaces gives a fixed order.
  for (const NamespacePlan& candidate : namespaces) {
    if (needed.contains(&candidate)) ordered.push_back(&candidate);
  }
  return ordered;
}

}  // namespace ostrel::xsd
