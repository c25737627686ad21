// SPDX-License-Identifier: MIT
#include "tool/activity.h"

#include <cstdio>
#include <utility>

namespace gpxtool {
namespace {

// A worker thread sleeps on a condition variable and redraws a status line until the destructor
// stops it. The mutex guards the stop flag and is held by the worker while it draws. Joining the
// worker gives the stream back to the destructor, which then erases the line.
constexpr std::chrono::milliseconds kRedrawInterval{200};
// Back to the start of the line and clear it.
constexpr const char* kEraseLine = "\r\033[K";

}  // namespace

Activity::Activity(std::ostream& out, std::string label, bool enabled, std::chrono::milliseconds delay)
    : m_out(out), m_sLabel(std::move(label)), m_start(std::chrono::steady_clock::now()) {
  if (!enabled) {
    return;
  }
  // Drawn before the thread exists, so no lock is needed and the line shows even if the work ends
  // at once.
  if (delay.count() == 0) {
    Draw();
  }
  m_thread = std::thread([this, delay] { Run(delay); });
}

Activity::~Activity() {
  // A disabled activity started no thread and has nothing to erase.
  if (!m_thread.joinable()) {
    return;
  }
  {
    // Setting the flag under the mutex keeps the worker from missing the wake-up between its check
    // and its sleep.
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_bStopping = true;
  }
  m_wakeUp.notify_one();
  // Only after the join can m_bDrawn and the stream be used without the lock.
  m_thread.join();
  if (m_bDrawn) {
    m_out << kEraseLine << std::flush;
  }
}

void Activity::Run(std::chrono::milliseconds delay) {
  std::unique_lock<std::mutex> lock(m_mutex);
  // True means the stop came within the delay, so nothing is drawn.
  if (m_wakeUp.wait_for(lock, delay, [this] { return m_bStopping; })) {
    return;
  }
  do {
    Draw();
  } while (!m_wakeUp.wait_for(lock, kRedrawInterval, [this] { return m_bStopping; }));
}

void Activity::Draw() {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%.1f s", elapsed.count());
  m_out << kEraseLine << m_sLabel << " ... " << seconds << std::flush;
  m_bDrawn = true;
}

}  // namespace gpxtool
