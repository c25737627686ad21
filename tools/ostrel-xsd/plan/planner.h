// SPDX-License-Identifier: MIT
// Planner: from the schema model to the binding plan.
#pragma once

#include "model/schema_model.h"
#include "plan/binding_plan.h"

namespace ostrel::xsd {

// Plans every component of the model. A construct the emitter cannot map yet
// raises GeneratorError naming its file, line and construct: nothing is
// left out silently.
BindingPlan PlanBinding(const SchemaModel& model);

}  // namespace ostrel::xsd
