// SPDX-License-Identifier: MIT
// The accessor forms: which accessors each kind of member has, and their
// names from the member's base name.
#include "naming/accessor_forms.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace ostrel::xsd {
namespace {

// Drops the EAccessor keys and keeps the names, so two forms that produce the same name become one
// entry. A comparison through this set cannot tell which form gave a name; the test of the
// abstract type looks at the keys for that.
std::set<std::string> Names(const AccessorNames& accessors) {
  std::set<std::string> names;
  for (const auto& [form, name] : accessors) names.insert(name);
  return names;
}

// Spelled for the base name "Item", which the table's test passes to MemberAccessors; another base
// name there would need other strings here and in the expected sets below.
const std::set<std::string> kWalk = {"GetItemCount", "GetItemAt",       "GetFirstItem",
                                     "GetNextItem",  "GetItemAtCursor", "RemoveItemAt"};

// The first set is taken by value, so the shared constants stay as they are when a case adds names
// to them. A name present in both sets is kept once.
std::set<std::string> With(std::set<std::string> names, const std::set<std::string>& more) {
  names.insert(more.begin(), more.end());
  return names;
}

struct FormsCase {
  const char* label;
  // A plain function pointer: ValueElement fits as it is and the lambdas of the table convert
  // because they capture nothing. The plan is built when the test body calls it.
  MemberPlan (*member)();
  std::set<std::string> expected;
};

class AccessorForms : public testing::TestWithParam<FormsCase> {};

TEST_P(AccessorForms, NameWhatTheMemberOffers) {
  EXPECT_EQ(Names(MemberAccessors(GetParam().member(), "Item")), GetParam().expected);
}

MemberPlan ValueElement() {
  MemberPlan member;
  member.value.builtin = "string";
  return member;
}

// Resetting maxOccurs leaves it without a value, and that is what turns a member into a repeating
// one here. The plan comes in by value, so a caller's own plan is not touched.
MemberPlan Repeated(MemberPlan member) {
  member.maxOccurs.reset();
  return member;
}

// The plans below hold the addresses of these constants, so they stand at namespace scope, where
// they outlive the plans that point to them.
const ClassPlan kPlainClass;
// The lambda is called at once, which lets the object be const although two of its fields are
// assigned.
const ClassPlan kAbstractClass = [] {
  ClassPlan plan;
  plan.abstract = true;
  plan.hasDerivedTypes = true;
  return plan;
}();
const Wildcard kAnyElement;
const SubstitutionListPlan kHeadlessGroup;  // the head is abstract: it never occurs itself

MemberPlan NodeElement(const ClassPlan& type) {
  MemberPlan member;
  // Stores the address of the class, not a copy. A temporary would bind to the reference too and
  // leave this pointer dangling.
  member.value.node = &type;
  return member;
}

// What a single element offers. Several cases add to it; the attribute and the group lack one of
// its names, AddItem and SetItem respectively.
const std::set<std::string> kValueElement = {"HasItem", "GetItem", "AddItem", "SetItem", "RemoveItem"};

INSTANTIATE_TEST_SUITE_P(
    Members, AccessorForms,
    testing::Values(FormsCase{"attribute",
                              [] {
                                MemberPlan member = ValueElement();
                                member.attribute = true;
                                return member;
                              },
                              {"HasItem", "GetItem", "SetItem", "RemoveItem"}},
                    FormsCase{"value_element", ValueElement, kValueElement},
                    FormsCase{"repeated_value_element", [] { return Repeated(ValueElement()); },
                              With(With(kValueElement, kWalk), {"InsertItemAt", "ReplaceItemAt"})},
                    FormsCase{"nillable_repeated_element",
                              [] {
                                MemberPlan member = Repeated(ValueElement());
                                member.nillable = true;
                                return member;
                              },
                              With(With(kValueElement, kWalk), {"InsertItemAt", "ReplaceItemAt", "IsItemNil",
                                                                "IsItemNilAt", "AddItemNil", "SetItemNil"})},
                    FormsCase{"node_element", [] { return NodeElement(kPlainClass); },
                              With(kValueElement, {"AddNewItem"})},
                    FormsCase{"element_of_an_abstract_type", [] { return NodeElement(kAbstractClass); },
                              With(kValueElement, {"AddNewItem"})},
                    FormsCase{"wildcard",
                              [] {
                                MemberPlan member = Repeated(NodeElement(kPlainClass));
                                // A fresh codec clears the node pointer that NodeElement set,
                                // leaving anyType as the kind of value. The missing maxOccurs
                                // stays, so the member still repeats and has the walk, but
                                // SetItem, InsertItemAt and ReplaceItemAt are not expected.
                                member.value = ValueCodec{};
                                member.value.anyType = true;
                                member.wildcard = &kAnyElement;
                                return member;
                              },
                              With(kWalk, {"HasItem", "GetItem", "AddItem", "AddNewItem", "RemoveItem"})},
                    FormsCase{"group_without_its_head",
                              [] {
                                MemberPlan member = ValueElement();
                                member.substitutes = &kHeadlessGroup;
                                return member;
                              },
                              {"HasItem", "GetItem", "AddItem", "RemoveItem"}}),
    [](const testing::TestParamInfo<FormsCase>& info) { return std::string(info.param.label); });

TEST(AccessorFormsOfAnAbstractType, AddNewOnlyChoosesTheClass) {
  const AccessorNames accessors = MemberAccessors(NodeElement(kAbstractClass), "Item");
  // In the table the plain and the abstract class give the same names, since both have AddNewItem.
  // The key shows the difference: AddNewChosen stands in the place of AddNew.
  EXPECT_FALSE(accessors.contains(EAccessor::AddNew));
  EXPECT_EQ(accessors.at(EAccessor::AddNewChosen), "AddNewItem");
}

TEST(AccessorFormsOfAGroup, AWalkedGroupHasItsWalk) {
  GroupPlan group;
  EXPECT_EQ(Names(GroupAccessors(group, "Choice")), std::set<std::string>{"GetChoice"});
  // The same plan is asked again with one flag changed, so the three cursor names come from
  // repeating alone. No count or index form is expected of a group.
  group.repeating = true;
  EXPECT_EQ(Names(GroupAccessors(group, "Choice")),
            (std::set<std::string>{"GetChoice", "GetFirstChoice", "GetNextChoice", "GetChoiceAtCursor"}));
}

}  // namespace
}  // namespace ostrel::xsd
