// SPDX-License-Identifier: MIT
#include <algorithm>

#include "plan/planning_passes.h"

namespace ostrel::xsd {
namespace {

// Searches the filled plan for a value that is or contains a qualified name, recursing through
// aliases, list items and union members and stopping at the first hit. It reads forms, codecs and
// members, so the filling passes must run before it.
bool IsQualifiedName(const ValueCodec& codec) {
  if (codec.builtin == "QName" || codec.builtin == "NOTATION") return true;
  const SimpleTypePlan* simple = codec.simple;
  // A codec for a class ends here; that class's own content and members are checked by the loop
  // over classes.
  if (simple == nullptr) return false;
  switch (simple->form) {
    case SimpleTypePlan::Form::Alias:
      return IsQualifiedName(simple->aliasOf);
    case SimpleTypePlan::Form::Restriction:
    case SimpleTypePlan::Form::Enumeration:
      return simple->builtin == "QName" || simple->builtin == "NOTATION";
    case SimpleTypePlan::Form::List:
      return IsQualifiedName(simple->item);
    case SimpleTypePlan::Form::Union:
      break;
  }
  // A union of a string and a list of QName is true through its second member's item.
  return std::any_of(simple->members.begin(), simple->members.end(),
                     [](const ValueCodec& member) { return IsQualifiedName(member); });
}

// Whether any element, attribute or simple content of the set holds a
// qualified name.
bool HoldsQualifiedNames(const BindingPlan& plan) {
  for (const NamespacePlan& ns : plan.namespaces) {
    for (const ClassPlan& cls : ns.classes) {
      if (IsQualifiedName(cls.content)) return true;
      for (const MemberPlan& member : cls.members) {
        if (IsQualifiedName(member.value)) return true;
      }
    }
    // A substitute's type may differ from its head's, which is what the member's codec describes,
    // so tags are searched too.
    for (const ElementTagPlan& tag : ns.tags) {
      if (IsQualifiedName(tag.value)) return true;
    }
  }
  return false;
}

}  // namespace

void NoteQualifiedNameValues(PlanningContext& context) {
  context.plan.qualifiedNameValues = HoldsQualifiedNames(context.plan);
}

}  // namespace ostrel::xsd
