// SPDX-License-Identifier: MIT
// The variant of the few DOM calls that take several kinds of value.
#include "ostrel/com/variant.h"

#include <gtest/gtest.h>

#include "test_objects.h"

namespace com_test {
namespace {

using com::Variant;
using com::VarType;

// Checks that a Variant reports one kind and answers accessors of other kinds with neutral values
// instead of converting. Each table row pairs a value with the expected result of the accessors,
// and one parameterised test runs them all. Variants holding a live object are tested separately,
// because their reference counts must be followed until Clear.
struct KindCase {
  const char* name;
  Variant value;
  VarType type;
  bool asBool;
  std::int32_t asI4;
  std::u16string_view asString;
  bool stringAbsent;
};
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class VariantKinds : public ::testing::TestWithParam<KindCase> {};

TEST_P(VariantKinds, HoldTheirKindAndGiveNeutralValuesForOthers) {
  const KindCase& c = GetParam();
  EXPECT_EQ(c.value.type(), c.type);
  EXPECT_EQ(c.value.IsEmpty(), c.type == VarType::Empty);
  EXPECT_EQ(c.value.AsBool(), c.asBool);
  EXPECT_EQ(c.value.AsI4(), c.asI4);
  EXPECT_EQ(c.value.AsString().view(), c.asString);
  // An absent string and an empty one both view as u"", so this flag is what tells the Empty row
  // from the EmptyString row.
  EXPECT_EQ(c.value.AsString().IsAbsent(), c.stringAbsent);
  EXPECT_EQ(c.value.AsUnknown(), nullptr);
}

// True still gives 0 as an I4, and -7 gives false as a Bool. A null object pointer produces Empty,
// not Unknown.
INSTANTIATE_TEST_SUITE_P(
    Kinds, VariantKinds,
    ::testing::Values(KindCase{"Empty", Variant(), VarType::Empty, false, 0, u"", true},
                      KindCase{"True", Variant(true), VarType::Bool, true, 0, u"", true},
                      KindCase{"I4", Variant(std::int32_t{-7}), VarType::I4, false, -7, u"", true},
                      KindCase{"String", Variant(u"text"), VarType::String, false, 0, u"text", false},
                      KindCase{"EmptyString", Variant(u""), VarType::String, false, 0, u"", false},
                      KindCase{"NullObject", Variant(static_cast<com::IUnknown*>(nullptr)), VarType::Empty,
                               false, 0, u"", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Variant, I2IsItsOwnKind) {
  const Variant v(std::int16_t{12});
  EXPECT_EQ(v.type(), VarType::I2);
  EXPECT_EQ(v.AsI2(), 12);
  // The stored 12 is not widened: AsI4 answers 0 for an I2.
  EXPECT_EQ(v.AsI4(), 0);
}

TEST(Variant, ObjectHoldsAReferenceUntilCleared) {
  auto* object = new ColouredSquare;
  // The cast picks one of the object's two IUnknown bases. The variant keeps that very pointer,
  // which is why the expected value below goes through IColour as well.
  Variant v(static_cast<IColour*>(object));
  EXPECT_EQ(v.type(), VarType::Unknown);
  EXPECT_EQ(RefCount(object), 2u);
  EXPECT_EQ(v.AsUnknown(), static_cast<com::IUnknown*>(static_cast<IColour*>(object)));
  EXPECT_EQ(v.Clear(), com::S_OK);
  EXPECT_TRUE(v.IsEmpty());
  EXPECT_EQ(RefCount(object), 1u);
  object->Release();
}

TEST(Variant, ClearMakesAStringVariantEmpty) {
  Variant v(u"text");
  v.Clear();
  EXPECT_EQ(v.type(), VarType::Empty);
  EXPECT_TRUE(v.AsString().IsAbsent());
}

}  // namespace
}  // namespace com_test
