// SPDX-License-Identifier: MIT
// The build's progress bar.
#include "tool/progress_bar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace {

using gpxtool::ProgressBar;

// The counts hold only if redraws follow the whole percentage and not the calls: 1000 updates pass
// through 101 percentages, 0 to 100, so about ten calls share one redraw.
TEST(ProgressBar, RedrawsOnlyWhenThePercentageChangesAndEndsTheLine) {
  std::ostringstream out;
  {
    ProgressBar bar(out, "building", 1000, true);
    for (int done = 1; done <= 1000; ++done) {
      bar.Update(done);
    }
    bar.Finish();
  }
  const std::string text = out.str();
  // 0 to 100 % while updating, then once more by Finish.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 101 + 1);
  // At 100 % the bar is filled to its full width of 30 characters.
  EXPECT_NE(text.find("building [" + std::string(30, '#') + "] 100% 1000/1000"), std::string::npos);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
}

TEST(ProgressBar, DisabledWritesNothing) {
  std::ostringstream out;
  {
    ProgressBar bar(out, "building", 100, false);
    bar.Update(50);
    bar.Finish();
  }
  EXPECT_EQ(out.str(), "");
}

TEST(ProgressBar, AnAbandonedBarStillEndsItsLine) {
  std::ostringstream out;
  {
    // Finish is left out on purpose: leaving the block destroys the bar, which must end the line,
    // so the text is read after the block.
    ProgressBar bar(out, "building", 100, true);
    bar.Update(10);
  }
  EXPECT_EQ(out.str().back(), '\n');
}

TEST(ProgressBar, IsWantedForLargeJobsOnATerminalOnly) {
  EXPECT_TRUE(ProgressBar::WantedFor(100000, true));
  EXPECT_FALSE(ProgressBar::WantedFor(100000, false));
  // The limit for a large job lies above 10000 and at or below 100000.
  EXPECT_FALSE(ProgressBar::WantedFor(10000, true));
}

}  // namespace
