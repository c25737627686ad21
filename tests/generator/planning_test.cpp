// SPDX-License-Identifier: MIT
// Planning a schema set into classes and members: occurrences that multiply
// through nested groups beyond an int.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "loading/schema_set.h"
#include "model/schema_model.h"
#include "plan/planner.h"

namespace ostrel::xsd {
namespace {

TEST(Planning, OccurrencesBeyondAnIntAreUnboundedOrTheLargest) {
  const SchemaSet set = SchemaSet::Load({GENERATOR_TEST_DATA "/cases/huge-occurrences.xsd"});
  const SchemaModel model = SchemaModel::Build(set);
  const BindingPlan plan = PlanBinding(model);
  const ClassPlan& root = plan.namespaces.front().classes.front();
  ASSERT_EQ(root.members.size(), 2u);
  EXPECT_EQ(root.members[0].minOccurs, 3);
  EXPECT_FALSE(root.members[0].maxOccurs);                                // 1073741823 * 1073741823
  EXPECT_EQ(root.members[1].minOccurs, std::numeric_limits<int>::max());  // 3 * 1073741823
  EXPECT_FALSE(root.members[1].maxOccurs);
}

}  // namespace
}  // namespace ostrel::xsd
