// SPDX-License-Identifier: MIT
// Tools see schema sets exactly as validation does: the same resolution of
// locations and the same compilation, never the network.
#include <gtest/gtest.h>

#include <string>

#include "ostrel/xmldom/schema_set_check.h"

namespace {

// Exercises schema location resolution and schema set compilation on files in a data directory
// that the build names through a macro. The location tests pass a location together with the path
// of the document that names it, and the set tests pass pairs of namespace and file. Both calls
// answer S_OK on success and S_FALSE on a refusal, and a refusal has to leave a text that tells
// what was refused.
const std::string kData = SCHEMA_EXTENSION_DATA_DIR;

TEST(SchemaLocation, RelativeLocationsResolveAgainstTheNamingDocument) {
  std::string path;
  std::string failure;
  ASSERT_EQ(xmldom::ResolveSchemaLocation("part.xsd", kData + "/main.xsd", path, failure), com::S_OK)
      << failure;
  EXPECT_EQ(path, kData + "/part.xsd");
}

TEST(SchemaLocation, NetworkLocationsAreRefusedWithTheirName) {
  std::string path;
  std::string failure;
  EXPECT_EQ(xmldom::ResolveSchemaLocation("http://example.invalid/x.xsd", kData + "/main.xsd", path, failure),
            com::S_FALSE);
  EXPECT_NE(failure.find("http://example.invalid/x.xsd"), std::string::npos) << failure;
}

TEST(SchemaSet, AValidSetWithIncludesCompiles) {
  std::string failure;
  EXPECT_EQ(xmldom::CompileSchemaSet({{"urn:test:main", kData + "/main.xsd"}}, failure), com::S_OK)
      << failure;
}

struct RefusedSet {
  const char* name;
  const char* file;
  const char* reason;
};
void PrintTo(const RefusedSet& c, std::ostream* os) { *os << c.name; }

class RefusedSets : public ::testing::TestWithParam<RefusedSet> {};

TEST_P(RefusedSets, GiveTheValidatorsReason) {
  std::string failure;
  // The namespace is nullopt, so the entry carries a file alone. The reason is matched as a
  // fragment, which leaves the rest of the message free to change.
  EXPECT_EQ(xmldom::CompileSchemaSet({{std::nullopt, kData + "/" + GetParam().file}}, failure), com::S_FALSE);
  EXPECT_NE(failure.find(GetParam().reason), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSets,
                         ::testing::Values(RefusedSet{"UnresolvedType", "broken.xsd", "Missing"},
                                           RefusedSet{"NetworkImport", "remote.xsd", "not a local file"}));

}  // namespace
