// SPDX-License-Identifier: MIT
// The version macros come from the project's one version, and the library
// reports the same version at run time.
#include <gtest/gtest.h>
#include <ostrel/version.h>

#include <string>

namespace {

TEST(Version, MacrosCarryTheProjectVersion) {
  EXPECT_STREQ(OSTREL_XML_VERSION_STRING, OSTREL_TEST_PROJECT_VERSION);
  const std::string joined = std::to_string(OSTREL_XML_VERSION_MAJOR) + "." +
                             std::to_string(OSTREL_XML_VERSION_MINOR) + "." +
                             std::to_string(OSTREL_XML_VERSION_PATCH);
  EXPECT_EQ(joined, OSTREL_TEST_PROJECT_VERSION);
}

TEST(Version, TheLibraryReportsTheVersionItWasBuiltAs) {
  EXPECT_STREQ(ostrel::GetLibraryVersion(), OSTREL_TEST_PROJECT_VERSION);
  EXPECT_EQ(ostrel::GetLibraryVersionNumber(), OSTREL_XML_VERSION);
}

TEST(Version, NumbersOrderVersionsAsReleasesFollowEachOther) {
  EXPECT_EQ(OSTREL_XML_VERSION,
            OSTREL_XML_VERSION_MAJOR * 10000 + OSTREL_XML_VERSION_MINOR * 100 + OSTREL_XML_VERSION_PATCH);
  EXPECT_LT(OSTREL_XML_VERSION_OF(0, 9, 99), OSTREL_XML_VERSION_OF(0, 10, 0));
  EXPECT_LT(OSTREL_XML_VERSION_OF(0, 99, 99), OSTREL_XML_VERSION_OF(1, 0, 0));
}

}  // namespace
