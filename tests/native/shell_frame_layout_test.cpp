/*
 * Checks the rectangles ComputeFrameLayout gives the MDI area, browser and output panel for each
 * docking combination, and for a client area too small to hold them.
 */
#include <gtest/gtest.h>

#include "shell/FrameLayout.h"

namespace {

struct LayoutCase {
  const char* name;
  bool browser, output;
  LayoutRect mdi, browserRect, outputRect;
};

// The band is 700 - 28 - 20 = 652 high. A docked panel also costs a 4 pixel gap: 1000 - 120 - 4 =
// 876 wide, 652 - 100 - 4 = 548 high, and the output starts at 28 + 548 + 4 = 580.
TEST(FrameLayout, FourDockingCasesIn1000x700Client) {
  // Toolbar 28 and status bar 20 high, BS = 120, OS = 100: H = 652.
  const LayoutCase cases[] = {
      {"both", true, true, {0, 28, 876, 548}, {880, 28, 120, 652}, {0, 580, 876, 100}},
      {"browser only", true, false, {0, 28, 876, 652}, {880, 28, 120, 652}, {}},
      {"output only", false, true, {0, 28, 1000, 548}, {}, {0, 580, 1000, 100}},
      {"none", false, false, {0, 28, 1000, 652}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FrameLayoutInput in{1000, 700, 28, 20, 120, 100, c.browser, c.output};
    FrameLayoutResult out = ComputeFrameLayout(in);
    EXPECT_EQ(out.BandHeight, 652);
    EXPECT_EQ(out.MdiClient, c.mdi);
    // The rectangle of an undocked panel is not checked, so the empty ones in the table are only
    // fillers.
    if (c.browser) {
      EXPECT_EQ(out.Browser, c.browserRect);
    }
    if (c.output) {
      EXPECT_EQ(out.Output, c.outputRect);
    }
  }
}

TEST(FrameLayout, TooSmallClientGivesNonPositiveSizesWithoutClamping) {
  // The width becomes 100 - 120 - 4 = -24 and the height 52 - 100 - 4 = -52; callers must expect
  // such values.
  FrameLayoutInput in{100, 100, 28, 20, 120, 100, true, true};
  FrameLayoutResult out = ComputeFrameLayout(in);
  EXPECT_LE(out.MdiClient.Width, 0);
  EXPECT_LE(out.MdiClient.Height, 0);
}

}  // namespace
