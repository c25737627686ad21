// SPDX-License-Identifier: MIT
// The accessor forms: for each accessor a member or group may have, when it
// has it and how its name is made from the member's base name. The one
// place that decides both; the naming pass checks every name against the
// class's scope and stores them on the plan.
#pragma once

#include <string>

#include "naming/name_scope.h"
#include "plan/binding_plan.h"

namespace ostrel::xsd {

// The accessors `member` has and their names, were its base name `base`:
// the forms that decide a member's base name (all must be free).
AccessorNames MemberAccessors(const MemberPlan& member, const std::string& base);
// The accessors of a choice, repeating group or all group, by its base name.
AccessorNames GroupAccessors(const GroupPlan& group, const std::string& base);

// The forms added since (EAccessor::Range, EAccessor::Find), named once the
// others are: each claims its name in `scope` where that is free, else its
// other spelling ("EachItem" for a range "Item" whose name a member, a
// class or an inherited name has), so that the names the other forms gave
// never change. Added to `names`.
void NameLaterForms(const MemberPlan& member, NameScope& scope, AccessorNames& names);
void NameLaterForms(const GroupPlan& group, NameScope& scope, AccessorNames& names);

}  // namespace ostrel::xsd
