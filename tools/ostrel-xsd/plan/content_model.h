// SPDX-License-Identifier: MIT
// The content model of a complex type as members of its class: elements
// and wildcards in content-model order with ranks, the groups that say
// which comes first or walk them, and names repeated in it merged.
#pragma once

#include "plan/planning_context.h"

namespace ostrel::xsd {

// Appends the members and groups of `particle` to `plan`, ranks from `rank`
// on (left at the rank after the last).
void FlattenContentModel(PlanningContext& context, ClassPlan& plan, const Particle& particle, int& rank);

// Members that stand for the same elements of one content model: one
// element name, or equal wildcards.
bool SameMember(const MemberPlan& a, const MemberPlan& b);

}  // namespace ostrel::xsd
