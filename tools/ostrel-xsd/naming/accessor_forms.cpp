// SPDX-License-Identifier: MIT
#include "naming/accessor_forms.h"

#include <span>
#include <string_view>

#include "naming/identifiers.h"

namespace ostrel::xsd {
namespace {

// One accessor form: its name is prefix + base + suffix, and a member or
// group has it when `offered` says so.
template <class Plan>
struct AccessorForm {
  EAccessor form;
  std::string_view prefix;
  std::string_view suffix;
  bool (*offered)(const Plan& plan);
};

bool IsElement(const MemberPlan& member) { return !member.attribute && !member.IsWildcard(); }

// An element of a substitution group chooses the element by the node's
// class; an any-type node has none, and goes only where the head may.
bool AddsNode(const MemberPlan& member) {
  const ValueCodec& value = member.value;
  return IsElement(member) && value.IsNode() &&
         (!member.IsGroup() || value.node != nullptr || member.HeadOccurs());
}

bool AddsValue(const MemberPlan& member) {
  return IsElement(member) && !member.value.IsNode() && (!member.IsGroup() || member.HeadOccurs());
}

// Set, InsertAt and ReplaceAt: a node by its type, or a value of an element
// that is no substitution group.
bool Places(const MemberPlan& member) {
  return AddsNode(member) || (IsElement(member) && !member.value.IsNode() && !member.IsGroup());
}

bool AddsNew(const MemberPlan& member) {
  const ValueCodec& value = member.value;
  return IsElement(member) && value.IsNode() && member.HeadOccurs() &&
         !(value.node != nullptr && value.node->abstract);
}

bool AddsNewChosen(const MemberPlan& member) {
  const ValueCodec& value = member.value;
  return IsElement(member) && value.IsNode() &&
         (member.IsGroup() || (value.node != nullptr && value.node->hasDerivedTypes));
}

bool Always(const MemberPlan&) { return true; }
bool Walked(const MemberPlan& member) { return !member.attribute && member.Repeated(); }
bool Nillable(const MemberPlan& member) { return IsElement(member) && member.nillable; }

const AccessorForm<MemberPlan> kMemberForms[] = {
    {EAccessor::Has, "Has", "", Always},
    {EAccessor::Get, "Get", "", Always},
    {EAccessor::GetCount, "Get", "Count", Walked},
    {EAccessor::GetAt, "Get", "At", Walked},
    {EAccessor::GetFirst, "GetFirst", "", Walked},
    {EAccessor::GetNext, "GetNext", "", Walked},
    {EAccessor::GetAtCursor, "Get", "AtCursor", Walked},
    {EAccessor::Set, "Set", "", [](const MemberPlan& m) { return m.attribute || Places(m); }},
    {EAccessor::Add, "Add", "",
     [](const MemberPlan& m) { return m.IsWildcard() || AddsNode(m) || AddsValue(m); }},
    {EAccessor::AddChosen, "Add", "", [](const MemberPlan& m) { return IsElement(m) && m.IsGroup(); }},
    {EAccessor::AddNew, "AddNew", "", [](const MemberPlan& m) { return m.IsWildcard() || AddsNew(m); }},
    {EAccessor::AddNewChosen, "AddNew", "", AddsNewChosen},
    {EAccessor::InsertAt, "Insert", "At", [](const MemberPlan& m) { return m.Repeated() && Places(m); }},
    {EAccessor::ReplaceAt, "Replace", "At", [](const MemberPlan& m) { return m.Repeated() && Places(m); }},
    {EAccessor::Remove, "Remove", "", Always},
    {EAccessor::RemoveAt, "Remove", "At", Walked},
    {EAccessor::IsNil, "Is", "Nil", Nillable},
    {EAccessor::IsNilAt, "Is", "NilAt", [](const MemberPlan& m) { return Nillable(m) && m.Repeated(); }},
    {EAccessor::AddNil, "Add", "Nil", Nillable},
    {EAccessor::SetNil, "Set", "Nil", Nillable},
};

bool Repeating(const GroupPlan& group) { return group.repeating; }

const AccessorForm<GroupPlan> kGroupForms[] = {
    {EAccessor::Get, "Get", "", [](const GroupPlan&) { return true; }},
    {EAccessor::GetFirst, "GetFirst", "", Repeating},
    {EAccessor::GetNext, "GetNext", "", Repeating},
    {EAccessor::GetAtCursor, "Get", "AtCursor", Repeating},
};

// A later form: its name, and the one it takes where that is not free.
template <class Plan>
struct LaterForm {
  EAccessor form;
  std::string_view prefix;
  std::string_view suffix;
  std::string_view otherPrefix;
  std::string_view otherSuffix;
  bool (*offered)(const Plan& plan);
};

// An optional member once: an element of at most one occurrence, or an
// attribute without a default or fixed value (Get gives that one always).
bool Optional(const MemberPlan& member) {
  return member.minOccurs == 0 && !member.Repeated() && !(member.attribute && member.constraint);
}

const LaterForm<MemberPlan> kLaterMemberForms[] = {
    {EAccessor::Range, "", "", "Each", "", Walked},
    {EAccessor::Find, "Find", "", "Find", "IfAny", Optional},
};

const LaterForm<GroupPlan> kLaterGroupForms[] = {
    {EAccessor::Range, "", "Steps", "Each", "Step", Repeating},
};

// The name of `form` that the member `plan` narrows has, if any: a
// restriction's member is named as that one.
const std::string* NarrowedName(const MemberPlan& plan, EAccessor form) {
  if (plan.narrows == nullptr) return nullptr;
  const auto named = plan.narrows->accessors.find(form);
  return named == plan.narrows->accessors.end() ? nullptr : &named->second;
}
const std::string* NarrowedName(const GroupPlan&, EAccessor) { return nullptr; }

template <class Plan>
void NamedLater(std::span<const LaterForm<Plan>> forms, const Plan& plan, NameScope& scope,
                AccessorNames& names) {
  for (const LaterForm<Plan>& form : forms) {
    if (!form.offered(plan)) continue;
    if (const std::string* narrowed = NarrowedName(plan, form.form)) {
      names[form.form] = *narrowed;
      scope.Reserve(*narrowed);
      continue;
    }
    const std::string wanted = std::string(form.prefix) + plan.base + std::string(form.suffix);
    const std::string other = std::string(form.otherPrefix) + plan.base + std::string(form.otherSuffix);
    names[form.form] = scope.Taken(wanted) || IsReserved(wanted) ? scope.Claim(other) : scope.Claim(wanted);
  }
}

template <class Plan>
AccessorNames Named(std::span<const AccessorForm<Plan>> forms, const Plan& plan, const std::string& base) {
  AccessorNames names;
  for (const AccessorForm<Plan>& form : forms) {
    if (form.offered(plan))
      names.emplace(form.form, std::string(form.prefix) + base + std::string(form.suffix));
  }
  return names;
}

}  // namespace

AccessorNames MemberAccessors(const MemberPlan& member, const std::string& base) {
  return Named<MemberPlan>(kMemberForms, member, base);
}

AccessorNames GroupAccessors(const GroupPlan& group, const std::string& base) {
  return Named<GroupPlan>(kGroupForms, group, base);
}

void NameLaterForms(const MemberPlan& member, NameScope& scope, AccessorNames& names) {
  NamedLater<MemberPlan>(kLaterMemberForms, member, scope, names);
}

void NameLaterForms(const GroupPlan& group, NameScope& scope, AccessorNames& names) {
  NamedLater<GroupPlan>(kLaterGroupForms, group, scope, names);
}

}  // namespace ostrel::xsd
