// SPDX-License-Identifier: MIT
// The activity line that long library calls show on a terminal.
#include "tool/activity.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using gpxtool::Activity;
using namespace std::chrono_literals;

// A carriage return, then the terminal sequence that clears to the end of the line.
constexpr const char* kErase = "\r\033[K";

// The inner braces end the activity before the text is read, since the closing erase is only
// written at the end of its life. The zero delay makes even an empty scope draw.
TEST(Activity, DrawsItsLabelAndErasesItWhenTheWorkIsDone) {
  std::ostringstream out;
  { const Activity activity(out, "loading big.gpx (98 MB)", true, 0ms); }
  const std::string text = out.str();
  EXPECT_EQ(text.rfind(std::string(kErase) + "loading big.gpx (98 MB) ... ", 0), 0u) << text;
  EXPECT_NE(text.find(" s"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with(kErase)) << text;
}

// An empty scope ends long before the ten-second delay, so there is no label and no erase.
TEST(Activity, ShortWorkDrawsNothing) {
  std::ostringstream out;
  { const Activity activity(out, "loading small.gpx", true, 10s); }
  EXPECT_EQ(out.str(), "");
}

TEST(Activity, DisabledWritesNothing) {
  std::ostringstream out;
  { const Activity activity(out, "saving big.gpx", false, 0ms); }
  EXPECT_EQ(out.str(), "");
}

}  // namespace
