// SPDX-License-Identifier: MIT
#include "tool/progress_bar.h"

#include <algorithm>
#include <utility>

namespace gpxtool {
namespace {

// Draws a progress line over itself by means of a carriage return, and remembers the percentage
// last drawn so that an update which leaves it unchanged writes nothing. Update and Finish both
// draw through Draw; after Finish the bar stays silent, and the destructor ends a line left open.
constexpr int kBarWidth = 30;
// The limit itself gets no bar: 20,000 does not, 20,001 does.
constexpr std::uint64_t kLargeJob = 20000;

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, std::string label, std::uint64_t total, bool enabled)
    : m_out(out), m_sLabel(std::move(label)), m_nTotal(total), m_bEnabled(enabled) {}

ProgressBar::~ProgressBar() {
  // A job that failed half-way still leaves the terminal on a fresh line.
  if (m_bEnabled && m_nShownPercent >= 0 && !m_bFinished) {
    m_out << "\n" << std::flush;
  }
}

void ProgressBar::Update(std::uint64_t done) {
  if (!m_bEnabled || m_bFinished) {
    return;
  }
  // Keeps the percentage at 100 or less; above that, Draw would ask for a negative number of dots.
  done = std::min(done, m_nTotal);
  // A total of 0 counts as done, which also avoids dividing by it. Otherwise rounded down: 5,000
  // of 30,000 is 16.
  const int percent = m_nTotal == 0 ? 100 : static_cast<int>(done * 100 / m_nTotal);
  if (percent != m_nShownPercent) {
    Draw(done, percent);
  }
}

void ProgressBar::Finish() {
  if (!m_bEnabled || m_bFinished) {
    return;
  }
  Draw(m_nTotal, 100);
  m_out << "\n" << std::flush;
  m_bFinished = true;
}

bool ProgressBar::WantedFor(std::uint64_t total, bool isTerminal) { return isTerminal && total > kLargeJob; }

void ProgressBar::Draw(std::uint64_t done, int percent) {
  // Rounded down, so 99 % fills 29 of the 30 places and only 100 % fills the bar.
  const int filled = percent * kBarWidth / 100;
  m_out << "\r" << m_sLabel << " [" << std::string(filled, '#') << std::string(kBarWidth - filled, '.')
        << "] " << percent << "% " << done << "/" << m_nTotal << std::flush;
  m_nShownPercent = percent;
}

}  // namespace gpxtool
