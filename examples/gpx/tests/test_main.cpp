// SPDX-License-Identifier: MIT
// The catalog must be in place before libxml2's first catalog lookup, which
// the first load may make, so it is set before any test runs.
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_support.h"
#include "tool/resources.h"

namespace gpxtest {

ScratchDirectory::ScratchDirectory(const std::string& name)
    : m_path(std::filesystem::temp_directory_path() /
             ("gpx-example-test-" + std::to_string(getpid()) + "-" + name)) {
  std::filesystem::remove_all(m_path);
  std::filesystem::create_directories(m_path);
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(m_path, ignored);
}

}  // namespace gpxtest

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  gpxtool::ConfigureCatalog(gpxtest::Catalog(), {});
  return RUN_ALL_TESTS();
}
