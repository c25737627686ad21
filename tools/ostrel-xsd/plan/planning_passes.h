// SPDX-License-Identifier: MIT
// The passes of planning, in the order PlanBinding runs them; each fills
// one part of the plan from the model.
#pragma once

#include "plan/planning_context.h"

namespace ostrel::xsd {

// Every namespace, simple type and class of the set as an empty plan
// object, so that recursive types find each other; notes which types are
// bases.
void CreatePlanObjects(PlanningContext& context);
// A tag for every global element that heads a substitution group or
// substitutes for a head.
void PlanElementTags(PlanningContext& context);
// Each simple type's form (alias, restriction, enumeration, list, union),
// codecs and facets.
void FillSimpleTypes(PlanningContext& context);
// Each class's base, form, attributes, elements in content-model order,
// groups, and what a restriction removes (content_model.h flattens).
void FillClasses(PlanningContext& context);
// Marks each class that another derives from.
void MarkDerivedTypes(PlanningContext& context);
// A document class for every global element that may be a root; the
// registry's list of global elements.
void PlanDocuments(PlanningContext& context);
// Whether any value of the set may be a qualified name.
void NoteQualifiedNameValues(PlanningContext& context);

}  // namespace ostrel::xsd
