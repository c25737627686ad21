// SPDX-License-Identifier: MIT
#include "plan/planner.h"

#include "plan/planning_passes.h"

namespace ostrel::xsd {

// The passes in the order they build on each other (planning_passes.h says
// what each does).
BindingPlan PlanBinding(const SchemaModel& model) {
  PlanningContext context(model);
  CreatePlanObjects(context);
  PlanElementTags(context);
  FillSimpleTypes(context);
  FillClasses(context);
  MarkDerivedTypes(context);
  PlanDocuments(context);
  NoteQualifiedNameValues(context);
  return std::move(context.plan);
}

}  // namespace ostrel::xsd
