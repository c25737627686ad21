// SPDX-License-Identifier: MIT
// ProgressBar: a one-line progress display for long builds.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace gpxtool {

// Redraws one line ("\r" then the bar) whenever the whole percentage
// changes, and ends it with a newline. A disabled bar writes nothing, so
// logs and pipes stay clean.
class ProgressBar {
 public:
  ProgressBar(std::ostream& out, std::string label, std::uint64_t total, bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Update(std::uint64_t done);
  // Draws 100 % and ends the line (once).
  void Finish();

  // Large jobs on a terminal get a bar; anything else does not.
  static bool WantedFor(std::uint64_t total, bool isTerminal);

 private:
  void Draw(std::uint64_t done, int percent);

  std::ostream& m_out;
  std::string m_sLabel;
  std::uint64_t m_nTotal;
  bool m_bEnabled;
  int m_nShownPercent = -1;
  bool m_bFinished = false;
};

}  // namespace gpxtool
