// SPDX-License-Identifier: MIT
// Helpers of the thread tests: UTF-16 conversion, a scratch directory shared
// by the threads, and running one function on several threads at once.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "ostrel/com/code_page.h"
#include "ostrel/xmldom.h"

namespace threads::testing {

inline com::BString B(std::string_view utf8) {
  std::u16string wide;
  com::Utf8ToUtf16(utf8, wide);
  return com::BString(std::move(wide));
}

inline std::string U8(const com::BString& text) {
  std::string out;
  com::Utf16ToUtf8(text.view(), out);
  return out;
}

// A fresh directory for one test, removed again with the object.
class ScratchDirectory {
 public:
  explicit ScratchDirectory(std::string_view purpose)
      : m_path(std::filesystem::temp_directory_path() /
               (std::string(purpose) + "-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~ScratchDirectory() { std::filesystem::remove_all(m_path); }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::filesystem::path& path() const noexcept { return m_path; }

  std::string Write(const std::string& name, std::string_view content) const {
    const std::filesystem::path file = m_path / name;
    std::ofstream(file, std::ios::binary) << content;
    return file.string();
  }

 private:
  std::filesystem::path m_path;
};

// Runs `work(thread)` on `count` threads that start together, so that their
// calls overlap as much as possible.
inline void RunTogether(int count, const std::function<void(int)>& work) {
  std::atomic<int> waiting{count};
  std::vector<std::thread> threads;
  threads.reserve(static_cast<std::size_t>(count));
  for (int thread = 0; thread < count; ++thread) {
    threads.emplace_back([&, thread] {
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      work(thread);
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace threads::testing
