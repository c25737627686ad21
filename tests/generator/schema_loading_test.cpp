// SPDX-License-Identifier: MIT
// Reading a schema set as the validator's library reads it: imports that
// cannot be read are skipped with a warning, and the next import of the
// namespace is read.
#include <gtest/gtest.h>

#include <string>

#include "loading/schema_set.h"

namespace ostrel::xsd {
namespace {

const std::string kCases = GENERATOR_TEST_DATA "/cases/";

TEST(SchemaLoading, AnImportThatCannotBeReadIsSkippedForTheNextOfItsNamespace) {
  const SchemaSet set = SchemaSet::Load({kCases + "import-missing-then-found.xsd"});
  ASSERT_EQ(set.Warnings().size(), 1u);
  EXPECT_NE(
      set.Warnings().front().find("import-missing-then-found.xsd:6: warning: the import of 'nowhere.xsd' "
                                  "is skipped: "),
      std::string::npos)
      << set.Warnings().front();
  ASSERT_EQ(set.Documents().size(), 2u);
  EXPECT_EQ(set.Documents().back().targetNamespace, "urn:ostrel:tests:found");
}

}  // namespace
}  // namespace ostrel::xsd
