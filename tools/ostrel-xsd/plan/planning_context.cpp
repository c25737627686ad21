// SPDX-License-Identifier: MIT
#include "plan/planning_context.h"

namespace ostrel::xsd {

// Answers the passes' look-ups from schema components to codecs, classes and substitutes. The at()
// calls rely on CreatePlanObjects having registered each type, though the plan object found may
// still be unfilled.
ValueCodec PlanningContext::CodecOf(const SimpleType* type) const {
  if (type->variety == SimpleVariety::Builtin) return {type->builtin};
  return {{}, plan.simpleOf.at(type)};
}

ValueCodec PlanningContext::CodecOf(const TypeReference& type) const {
  if (const auto* simple = std::get_if<const SimpleType*>(&type)) return CodecOf(*simple);
  const auto* complex = std::get_if<const ComplexType*>(&type);
  if (complex == nullptr || *complex == model.AnyType()) return {{}, nullptr, nullptr, true};
  return {{}, nullptr, plan.classOf.at(*complex)};
}

const ClassPlan* PlanningContext::ClassOf(const TypeReference& type) const {
  // Tests the same cases as CodecOf, so a class is returned exactly where that codec refers to
  // one.
  const auto* complex = std::get_if<const ComplexType*>(&type);
  if (complex == nullptr || *complex == model.AnyType()) return nullptr;
  return plan.classOf.at(*complex);
}

// The head comes first unless abstract. An abstract head that blocks substitution yields an empty
// list, which makes Flatten drop the member.
std::vector<const ElementDeclaration*> PlanningContext::Occurring(const ElementDeclaration& head) const {
  std::vector<const ElementDeclaration*> elements;
  if (!head.abstract) elements.push_back(&head);
  if (head.blocksSubstitution) return elements;
  for (const ElementDeclaration* substitute : model.SubstitutesOf(&head)) {
    if (!substitute->abstract) elements.push_back(substitute);
  }
  return elements;
}

const SubstitutionListPlan* PlanningContext::SubstitutesFor(const ElementDeclaration& head) {
  if (const auto known = listOf.find(&head); known != listOf.end()) return known->second;
  NamespacePlan& ns = Namespace(head.name.namespaceURI);
  SubstitutionListPlan& list = ns.substitutionLists.emplace_back();
  list.head = &head;
  list.elements = Occurring(head);
  list.ns = &ns;
  // Later references to this head find the list here, so its namespace gets one list per head.
  listOf[&head] = &list;
  return &list;
}

}  // namespace ostrel::xsd
