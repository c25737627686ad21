// SPDX-License-Identifier: MIT
// Loading from paths that are not regular files: a device that never ends,
// a pipe nobody writes to. Each fails at once with a reason naming the file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "io_test_support.h"

namespace xmldom::io::testing {
namespace {

// Runs the file loader on paths that exist but are not regular files, and expects no document and
// an error that names both the path and the cause. Each case supplies a function that prepares its
// path inside the test's temporary directory.
struct SpecialFileCase {
  const char* name;
  std::string (*make)(const TempDir& dir);  // the path to load
};

void PrintTo(const SpecialFileCase& special, std::ostream* out) { *out << special.name; }

class IoParseSpecialFile : public ::testing::TestWithParam<SpecialFileCase> {};

TEST_P(IoParseSpecialFile, FailsAtOnceNamingTheFile) {
  const TempDir dir;
  const std::string path = GetParam().make(dir);
  const ParseResult result = ParseFile(path, {});
  EXPECT_EQ(result.doc, nullptr);
  EXPECT_EQ(result.error.errorCode, kParseErrorResourceNotFound);
  EXPECT_NE(result.error.reason.find(path), std::string::npos) << result.error.reason;
  EXPECT_NE(result.error.reason.find("not a regular file"), std::string::npos) << result.error.reason;
}

INSTANTIATE_TEST_SUITE_P(NotRegular, IoParseSpecialFile,
                         ::testing::Values(SpecialFileCase{"EndlessDevice",
                                                           [](const TempDir&) {
                                                             // This device delivers zero bytes without end, so a
                                                             // loader that read up to the end of the file would
                                                             // never return.
                                                             return std::string("/dev/zero");
                                                           }},
                                           SpecialFileCase{"FifoWithoutWriter",
                                                           [](const TempDir& dir) {
                                                             std::string fifo = dir.File("pipe.xml");
                                                             // Opening a pipe for reading normally blocks until
                                                             // someone opens it for writing, so a loader that
                                                             // opened first and checked later could hang here.
                                                             // ADD_FAILURE is used because ASSERT macros cannot
                                                             // return from a function with a string result.
                                                             if (::mkfifo(fifo.c_str(), 0600) != 0)
                                                               ADD_FAILURE() << "mkfifo failed";
                                                             return fifo;
                                                           }}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace xmldom::io::testing
