// SPDX-License-Identifier: MIT
// Tools see schema sets exactly as validation does: the same resolution of
// locations and the same compilation, never the network.
#include <gtest/gtest.h>

#include <string>

#include "ostrel/xmldom/schema_set_check.h"

namespace {

// Drives two calls against small schema files on disk. ResolveSchemaLocation joins a location with
// the path of the schema that names it, and CompileSchemaSet takes pairs of namespace and file and
// compiles them. Both answer S_OK or S_FALSE and put the reason into the last argument, which the
// tests print when an expectation fails. The folder of the files comes from a macro that the build
// must define.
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

TEST(SchemaLocation, TheXmlNamespaceSchemaIsKnownByItsW3cUrls) {
  for (const char* location : {"http://www.w3.org/2001/xml.xsd", "https://www.w3.org/2001/03/xml.xsd"}) {
    std::string path;
    std::string failure;
    ASSERT_EQ(xmldom::ResolveSchemaLocation(location, kData + "/main.xsd", path, failure), com::S_OK)
        << failure;
    // The URL comes back unchanged, because it is the key under which KnownSchemaText finds the
    // text.
    EXPECT_EQ(path, location);
    const auto text = xmldom::KnownSchemaText(path);
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("targetNamespace=\"http://www.w3.org/XML/1998/namespace\""), std::string_view::npos);
  }
  // A W3C address alone is not enough: the schema for schemas has no known text.
  EXPECT_FALSE(xmldom::KnownSchemaText("http://www.w3.org/2001/XMLSchema.xsd"));
}

TEST(SchemaSet, AnImportOfTheXmlNamespaceByUrlCompilesWithoutNetwork) {
  std::string failure;
  EXPECT_EQ(xmldom::CompileSchemaSet({{"urn:test:lang", kData + "/xml-lang.xsd"}}, failure), com::S_OK)
      << failure;
}

TEST(SchemaSet, AValidSetWithIncludesCompiles) {
  std::string failure;
  EXPECT_EQ(xmldom::CompileSchemaSet({{"urn:test:main", kData + "/main.xsd"}}, failure), com::S_OK)
      << failure;
}

struct RefusedSet {
  const char* name;
  const char* file;
  // A fragment looked up in the failure text, so the wording around it may change.
  const char* reason;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing case would be printed
// as raw bytes.
void PrintTo(const RefusedSet& c, std::ostream* os) { *os << c.name; }

class RefusedSets : public ::testing::TestWithParam<RefusedSet> {};

TEST_P(RefusedSets, GiveTheValidatorsReason) {
  std::string failure;
  EXPECT_EQ(xmldom::CompileSchemaSet({{std::nullopt, kData + "/" + GetParam().file}}, failure), com::S_FALSE);
  EXPECT_NE(failure.find(GetParam().reason), std::string::npos) << failure;
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedSets,
                         ::testing::Values(RefusedSet{"UnresolvedType", "broken.xsd", "Missing"},
                                           RefusedSet{"NetworkImport", "remote.xsd", "not a local file"}));

}  // namespace
