// SPDX-License-Identifier: MIT
#include "plan/planning_passes.h"

namespace ostrel::xsd {

// Gives a tag to each global element that has substitutes or names a head itself;
// CreatePlanObjects must have run, because the namespace and codec look-ups use at(), which throws
// on a missing key.
void PlanElementTags(PlanningContext& context) {
  for (const ElementDeclaration* element : context.model.GlobalElements()) {
    const bool heads = !context.model.SubstitutesOf(element).empty();
    if (!heads && element->substitutionGroup == nullptr) continue;
    NamespacePlan& ns = context.Namespace(element->name.namespaceURI);
    ElementTagPlan& tag = ns.tags.emplace_back();
    tag.element = element;
    tag.value = context.CodecOf(element->type);
    context.plan.tagOf[element] = &tag;
  }
}

}  // namespace ostrel::xsd
