// SPDX-License-Identifier: MIT
// One naming pass, collision-free: each schema name of the collisions schema
// and the C++ name it gets.
#include <gtest/gtest.h>

#include <string>

#include "loading/schema_set.h"
#include "model/schema_model.h"
#include "naming/identifiers.h"
#include "naming/naming_pass.h"
#include "plan/planner.h"

namespace ostrel::xsd {
namespace {

// Loads a schema full of clashing names, plans and names its binding, and compares the outcome
// with a table of expected names. The rows hold functions instead of finished strings, so the
// schema is read when a test first asks for a name, not while the table is registered; Binding()
// then shares that one result between the rows. The remaining tests call the file-name functions
// directly, or run the whole pass a second time to compare two results.
const std::string kCollisions = GENERATOR_TEST_DATA "/cases/collisions.xsd";

// Holds the model for as long as the plan built from it, so whatever in the plan refers to the
// model stays valid. The schema set is local to the constructor and is gone once that returns.
struct Named {
  BindingPlan plan;

  Named() {
    const SchemaSet set = SchemaSet::Load({kCollisions});
    m_model = std::make_unique<SchemaModel>(SchemaModel::Build(set));
    plan = PlanBinding(*m_model);
    // Works on the plan in place, so it must run before a C++ name is read. The name given here
    // does not become the namespace: the table expects "c".
    NameBinding(plan, {"collisions", {}});
  }

  const NamespacePlan& Namespace() const { return plan.namespaces.front(); }
  // The match is exact and case-sensitive, which keeps "item" and "Item" apart. An unknown name
  // throws, so a mistyped row fails instead of reading another class.
  const ClassPlan& Class(std::string_view schemaName) const {
    for (const ClassPlan& cls : Namespace().classes) {
      if (cls.schemaName == schemaName) return cls;
    }
    throw std::out_of_range(std::string(schemaName));
  }

 private:
  std::unique_ptr<SchemaModel> m_model;
};

const Named& Binding() {
  // Built on the first call and kept until the process ends. Were the constructor to throw, the
  // next call would try again.
  static const Named named;
  return named;
}

struct NameCase {
  const char* what;
  // A plain function pointer, so a row's lambda cannot capture; it reaches the plan through
  // Binding().
  std::string (*named)();
  const char* expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class CollisionFreeNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(CollisionFreeNames, KeepTheSchemasNamesWhereTheyCan) {
  EXPECT_EQ(GetParam().named(), GetParam().expected);
}

std::string Member(std::string_view cls, std::size_t index) {
  // The index is the member's place in the plan, not in the schema text: in "item" the attribute
  // Id has 0. It is not range-checked, so a change to the schema's members means going over the
  // rows' indexes.
  return Binding().Class(cls).members[index].base;
}
std::string Accessor(std::string_view cls, std::size_t index, EAccessor form) {
  return Binding().Class(cls).members[index].accessors.at(form);
}
std::string Enumerator(std::size_t index) {
  for (const SimpleTypePlan& simple : Binding().Namespace().simpleTypes) {
    // If there is no type "code", the empty string returned below matches no row, since each
    // expects some text.
    if (simple.schemaName == "code") return simple.enumerators[index];
  }
  return {};
}
std::string Document(std::size_t index) { return Binding().Namespace().documents[index].className; }

// Clashes are settled in order, so a row can depend on those before it. Member 4 of "item" gets
// FirstNameElement because FirstName is taken; member 5 meets both and becomes FirstName2.
// Enumerators go straight to numbers: AB, AB2, AB3.
INSTANTIATE_TEST_SUITE_P(
    Table, CollisionFreeNames,
    ::testing::Values(
        NameCase{"NamespaceFromTheSchemasPrefix", [] { return Binding().Namespace().cppNamespace; }, "c"},
        NameCase{"TypeKeepsItsName", [] { return Binding().Class("item").className; }, "item"},
        NameCase{"TypeDifferingInCaseOnly", [] { return Binding().Class("Item").className; }, "Item2"},
        NameCase{"FilesDifferingInCaseOnly", [] { return Binding().Class("Item").fileStem; }, "item2_xsd"},
        NameCase{"AnonymousTypeAfterAnElementOfATypesName",
                 [] { return Binding().Class("itemType").className; }, "itemTypeType"},
        NameCase{"Keyword", [] { return Binding().Class("class").className; }, "class_"},
        NameCase{"DocumentOfAnElementNamedLikeAType", [] { return Document(0); }, "CItemDoc"},
        NameCase{"DocumentOfTheOtherElement", [] { return Document(1); }, "CItemTypeDoc"},
        NameCase{"AttributeFirst", [] { return Member("item", 0); }, "Id"},
        NameCase{"RepeatedMember", [] { return Member("item", 1); }, "Name"},
        NameCase{"MemberMeetingAnotherMembersCount", [] { return Member("item", 2); }, "NameCountElement"},
        NameCase{"MemberDifferingInCaseOnly", [] { return Member("item", 3); }, "NameElement"},
        // GetFirstName is already the walk over <name>.
        NameCase{"HyphenMeetingAWalk", [] { return Member("item", 4); }, "FirstNameElement"},
        NameCase{"DotMeetingTheHyphen", [] { return Member("item", 5); }, "FirstName2"},
        NameCase{"LetterBeyondAscii", [] { return Member("item", 6); }, "Strau00DFe"},
        NameCase{"KeywordAsMember", [] { return Member("item", 7); }, "Delete"},
        NameCase{"InheritedAccessor", [] { return Member("item", 8); }, "NodeNameElement"},
        NameCase{"ElementOfAnAttributesName", [] { return Member("item", 9); }, "IdElement"},
        // Ranges and optional getters take their names where free, and
        // never move a member to another base name.
        NameCase{"RangeOfTheMember", [] { return Accessor("item", 1, EAccessor::Range); }, "Name"},
        NameCase{"OptionalGetter", [] { return Accessor("item", 3, EAccessor::Find); }, "FindNameElement"},
        NameCase{"MemberOfAnInheritedName", [] { return Member("item", 11); }, "Next"},
        NameCase{"RangeOfAnInheritedName", [] { return Accessor("item", 11, EAccessor::Range); }, "EachNext"},
        NameCase{"MemberOfTheClassesName", [] { return Member("item", 12); }, "Item"},
        NameCase{"RangeOfTheClassesName", [] { return Accessor("item", 12, EAccessor::Range); }, "EachItem"},
        NameCase{"RangeOfAnEnumeratorsName", [] { return Accessor("item", 13, EAccessor::Range); },
                 "EachChoice"},
        NameCase{"EnumeratorOfAHyphen", [] { return Enumerator(0); }, "AB"},
        NameCase{"EnumeratorMeetingIt", [] { return Enumerator(1); }, "AB2"},
        NameCase{"EnumeratorDifferingInCaseOnly", [] { return Enumerator(2); }, "AB3"},
        NameCase{"EmptyValue", [] { return Enumerator(3); }, "Empty"},
        NameCase{"LeadingDigit", [] { return Enumerator(4); }, "Value2d"},
        NameCase{"NoLetterAtAll", [] { return Enumerator(5); }, "Value"},
        NameCase{"Macro", [] { return Enumerator(6); }, "NULL_"},
        NameCase{"AnotherMacro", [] { return Enumerator(7); }, "EOF_"},
        NameCase{"KeywordValue", [] { return Enumerator(8); }, "Class"}),
    [](const auto& info) { return std::string(info.param.what); });

// Long file stems are cut to the same name each time, different ones to
// different names, all within the limit.
TEST(Naming, LongFileStemsAreCutByAStatedRule) {
  const std::string stem(300, 's');
  // Differs from the first stem in its last character alone, so a plain cut would give both the
  // same name.
  const std::string other = std::string(299, 's') + "t";
  EXPECT_EQ(ShortenedFileStem(stem).size(), kMaximumFileStem);
  EXPECT_EQ(ShortenedFileStem(stem), ShortenedFileStem(stem));
  EXPECT_NE(ShortenedFileStem(stem), ShortenedFileStem(other));
  EXPECT_EQ(ShortenedFileStem(stem).substr(0, 83), stem.substr(0, 83));
  EXPECT_EQ(ShortenedFileStem("wpt_type"), "wpt_type");
}

TEST(Naming, TheDefaultNameIsAFileNameThatShadowsNoHeader) {
  EXPECT_EQ(DefaultBindingName("75039"), "75039_xsd");
  EXPECT_EQ(DefaultBindingName("time"), "time_xsd");
  EXPECT_EQ(DefaultBindingName("582906-2_0"), "582906_2_0_xsd");
  EXPECT_EQ(DefaultBindingName("wptType"), "wpt_type_xsd");
}

TEST(Naming, SameInputSameNames) {
  const Named again;
  // Fatal on a mismatch, because the loop below indexes both lists with one counter.
  ASSERT_EQ(again.Namespace().classes.size(), Binding().Namespace().classes.size());
  for (std::size_t index = 0; index < again.Namespace().classes.size(); ++index) {
    EXPECT_EQ(again.Namespace().classes[index].className, Binding().Namespace().classes[index].className);
  }
}

}  // namespace
}  // namespace ostrel::xsd
