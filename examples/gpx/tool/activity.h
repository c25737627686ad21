// SPDX-License-Identifier: MIT
// Activity: a line on a terminal saying what long work is being done, while
// one library call does it (loading, validating, saving, transforming).
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

namespace gpxtool {

// Draws "<label> ... 2.4 s" once `delay` has passed (at once for a zero
// delay), redraws it as the seconds go by and erases it when the object
// goes, so that short work draws nothing at all. A disabled activity never
// writes; an enabled one writes only until it goes, so nothing else may write
// to the same stream meanwhile.
class Activity {
 public:
  static constexpr std::chrono::milliseconds kDefaultDelay{500};

  Activity(std::ostream& out, std::string label, bool enabled,
           std::chrono::milliseconds delay = kDefaultDelay);
  ~Activity();
  Activity(const Activity&) = delete;
  Activity& operator=(const Activity&) = delete;

 private:
  void Run(std::chrono::milliseconds delay);
  void Draw();

  std::ostream& m_out;
  std::string m_sLabel;
  std::chrono::steady_clock::time_point m_start;
  std::mutex m_mutex;
  std::condition_variable m_wakeUp;
  bool m_bStopping = false;
  bool m_bDrawn = false;
  std::thread m_thread;
};

}  // namespace gpxtool
