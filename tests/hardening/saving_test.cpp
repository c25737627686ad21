// SPDX-License-Identifier: MIT
// Saving where it cannot succeed: a missing directory, a directory or a
// device as the target, a read-only directory, a full disk. Each is a clear
// error, and a file already at the target keeps its content.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "hardening_support.h"

namespace ostrel::hardening {
namespace {

constexpr std::string_view kOldContent = "<old>must survive</old>";

class FailingSave : public ::testing::Test {
 protected:
  // A small document of its own, saved through the library.
  Raised SaveTo(const std::string& path) {
    auto loaded = m_doc.LoadFromString("<root><item>" + std::string(4096, 'x') + "</item></root>");
    OpenNode root(loaded);
    return RaisedBy([&] { m_doc.Save(path, root); });
  }

  TempDir m_dir;
  OpenDoc m_doc;
};

TEST_F(FailingSave, IntoAMissingDirectoryFailsAndCreatesNothing) {
  const std::string path = m_dir.Path("missing/out.xml");
  const Raised raised = SaveTo(path);
  EXPECT_TRUE(raised.IsError()) << raised;
  EXPECT_FALSE(raised.message.empty());
  EXPECT_FALSE(FileExists(m_dir.Path("missing")));
}

TEST_F(FailingSave, OverADirectoryFailsAndLeavesItADirectory) {
  const std::string path = m_dir.Path("folder");
  std::filesystem::create_directory(path);
  WriteFile(path + "/inside.txt", kOldContent);
  const Raised raised = SaveTo(path);
  EXPECT_TRUE(raised.IsError()) << raised;
  EXPECT_TRUE(std::filesystem::is_directory(path));
  EXPECT_EQ(ReadFile(path + "/inside.txt"), kOldContent);
}

TEST_F(FailingSave, OverADeviceFailsAndLeavesTheDevice) {
  if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const Raised raised = SaveTo("/dev/full");
  EXPECT_TRUE(raised.IsError()) << raised;
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")) << "the device was replaced";
}

TEST_F(FailingSave, IntoAReadOnlyDirectoryFailsAndKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "running as root: permissions do not stop writes";
  const std::string path = m_dir.Path("out.xml");
  WriteFile(path, kOldContent);
  ::chmod(m_dir.path().c_str(), 0555);
  const Raised raised = SaveTo(path);
  ::chmod(m_dir.path().c_str(), 0755);
  EXPECT_TRUE(raised.IsError()) << raised;
  EXPECT_EQ(ReadFile(path), kOldContent);
}

// A full disk, as writing sees it: the file size limit makes every write past
// it fail (EFBIG), in a child process so the limit stays there.
TEST_F(FailingSave, OnAFullDiskFailsAndKeepsTheOldFile) {
  const std::string path = m_dir.Path("out.xml");
  WriteFile(path, kOldContent);
  const ChildOutcome outcome = RunInChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    return Text(SaveTo(path));
  });
  ASSERT_TRUE(outcome.finished);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_TRUE(outcome.report.starts_with("CXmlException") || outcome.report.starts_with("_com_error"))
      << outcome.report;
  EXPECT_EQ(ReadFile(path), kOldContent);
  for (const auto& entry : std::filesystem::directory_iterator(m_dir.path())) {
    EXPECT_EQ(entry.path().filename(), "out.xml") << "a temporary file was left behind";
  }
}

TEST_F(FailingSave, ThatCannotEncodeANameFailsBeforeWriting) {
  const std::string path = m_dir.Path("out.xml");
  WriteFile(path, kOldContent);
  m_doc.SetRootElementName("", "root");
  m_doc.SetEncoding("ISO-8859-1");
  OpenNode root;
  root.InternalAppend(CNode::Element, "", "\xC4\x81", "a-macron");  // U+0101 has no ISO-8859-1 byte
  const Raised raised = RaisedBy([&] { m_doc.Save(path, root); });
  EXPECT_TRUE(raised.IsError()) << raised;
  EXPECT_EQ(ReadFile(path), kOldContent);
}

}  // namespace
}  // namespace ostrel::hardening
