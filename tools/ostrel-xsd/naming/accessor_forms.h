// SPDX-License-Identifier: MIT
// The accessor forms: for each accessor a member or group may have, when it
// has it and how its name is made from the member's base name. The one
// place that decides both; the naming pass checks every name against the
// class's scope and stores them on the plan.
#pragma once

#include <string>

#include "plan/binding_plan.h"

namespace ostrel::xsd {

// The accessors `member` has and their names, were its base name `base`.
AccessorNames MemberAccessors(const MemberPlan& member, const std::string& base);
// The accessors of a choice, repeating group or all group, by its base name.
AccessorNames GroupAccessors(const GroupPlan& group, const std::string& base);

}  // namespace ostrel::xsd
