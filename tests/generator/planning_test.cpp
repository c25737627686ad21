// SPDX-License-Identifier: MIT
// Planning a schema set into classes and members: occurrences that multiply
// through nested groups beyond an int.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "loading/schema_set.h"
#include "model/schema_model.h"
#include "plan/occurrence_bounds.h"
#include "plan/planner.h"

namespace ostrel::xsd {
namespace {

// Checks how occurrence bounds multiply and add up when the result no longer fits an int. A
// maximum then becomes unbounded, held as an empty optional, while a minimum stays at the largest
// int. The first test goes through a whole schema and its plan; the others call the arithmetic
// directly.
TEST(Planning, OccurrencesBeyondAnIntAreUnboundedOrTheLargest) {
  const SchemaSet set = SchemaSet::Load({GENERATOR_TEST_DATA "/cases/huge-occurrences.xsd"});
  const SchemaModel model = SchemaModel::Build(set);
  const BindingPlan plan = PlanBinding(model);
  const ClassPlan& root = plan.namespaces.front().classes.front();
  ASSERT_EQ(root.members.size(), 2u);
  EXPECT_EQ(root.members[0].minOccurs, 3);
  EXPECT_FALSE(root.members[0].maxOccurs);                                // 1073741823 * 1073741823
  // The product is 3221225469, above the largest 32-bit int, 2147483647.
  EXPECT_EQ(root.members[1].minOccurs, std::numeric_limits<int>::max());  // 3 * 1073741823
  EXPECT_FALSE(root.members[1].maxOccurs);
}

constexpr int kMax = std::numeric_limits<int>::max();

struct BoundsCase {
  const char* label;
  // Both operands are maximums, where an empty value means unbounded.
  std::optional<int> a;
  std::optional<int> b;
  std::optional<int> times;
  std::optional<int> plus;
};

class OccurrenceBounds : public testing::TestWithParam<BoundsCase> {};

TEST_P(OccurrenceBounds, MaximumsBeyondAnIntAreUnbounded) {
  const BoundsCase& c = GetParam();
  EXPECT_EQ(Times(c.a, c.b), c.times);
  EXPECT_EQ(Plus(c.a, c.b), c.plus);
}

// 65536 * 65536 is 2^32 and overflows, while 65536 + 65536 is 131072 and fits. The largest int
// times 1 still fits, but adding 1 to it does not.
INSTANTIATE_TEST_SUITE_P(
    Maximums, OccurrenceBounds,
    testing::Values(BoundsCase{"small", 3, 4, 12, 7}, BoundsCase{"zero", 0, 5, 0, 5},
                    BoundsCase{"unbounded", std::nullopt, 2, std::nullopt, std::nullopt},
                    BoundsCase{"product_overflows", 1 << 16, 1 << 16, std::nullopt, 1 << 17},
                    BoundsCase{"sum_overflows", kMax, 1, kMax, std::nullopt}),
    [](const testing::TestParamInfo<BoundsCase>& info) { return std::string(info.param.label); });

TEST(OccurrenceBoundsOfMinimums, StayAtTheLargestInt) {
  EXPECT_EQ(SaturatedTimes(3, 4), 12);
  EXPECT_EQ(SaturatedTimes(1 << 16, 1 << 16), kMax);
  EXPECT_EQ(SaturatedPlus(2, 5), 7);
  EXPECT_EQ(SaturatedPlus(kMax, 1), kMax);
}

}  // namespace
}  // namespace ostrel::xsd
