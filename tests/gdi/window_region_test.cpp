// Window regions: who owns a region after SetWindowRgn succeeds or fails, copying it back
// with GetWindowRgn, the listener, and forgetting a destroyed window.
#include <utility>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using namespace gdi;

class WindowRegionTest : public GdiTest {
 protected:
  // Records every successful change the backend would be told about.
  std::vector<std::pair<std::intptr_t, bool>> changes;
  void Listen() {
    gdi_pixman::SetWindowRegionListener([this](HWND window, bool redraw) {
      changes.emplace_back(static_cast<std::intptr_t>(window), redraw);
    });
  }
};

TEST_F(WindowRegionTest, SuccessHandsTheRegionToTheWindow) {
  Listen();
  const HWND window = Window(42);
  const HRGN region = CreateRectRgn(1, 2, 3, 4);
  EXPECT_NE(SetWindowRgn(window, region, 1), 0);

  EXPECT_TRUE(Covers(gdi_pixman::WindowRegion(window), {{1, 2, 3, 4}}));
  // The caller's handle is gone: the window's region cannot be touched through it.
  EXPECT_EQ(gdi_pixman::RegionOf(region), nullptr);
  EXPECT_FALSE(DeleteObject(region));
  EXPECT_EQ(OffsetRgn(region, 5, 5), ERROR);
  EXPECT_EQ(SetWindowRgn(Window(43), region, 1), 0);
  EXPECT_TRUE(Covers(gdi_pixman::WindowRegion(window), {{1, 2, 3, 4}}));
  EXPECT_EQ(gdi_pixman::WindowRegion(HWND{43}), nullptr);

  EXPECT_EQ(LiveRegions(), 1);
  gdi_pixman::ForgetWindow(window);
  EXPECT_EQ(LiveRegions(), 0);
  EXPECT_EQ(gdi_pixman::WindowRegion(window), nullptr);
  EXPECT_EQ(changes, (std::vector<std::pair<std::intptr_t, bool>>{{42, true}}));
}

TEST_F(WindowRegionTest, NewRegionFreesTheOldAndRegionZeroRemovesIt) {
  Listen();
  const HWND window = Window(7);
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 5, 5), 1), 0);
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(10, 10, 12, 12), 0), 0);
  EXPECT_EQ(LiveRegions(), 1);
  EXPECT_TRUE(Covers(gdi_pixman::WindowRegion(window), {{10, 10, 12, 12}}));

  EXPECT_NE(SetWindowRgn(window, kNoRegion, 1), 0);
  EXPECT_EQ(gdi_pixman::WindowRegion(window), nullptr);
  EXPECT_EQ(LiveRegions(), 0);
  EXPECT_EQ(changes,
            (std::vector<std::pair<std::intptr_t, bool>>{{7, true}, {7, false}, {7, true}}));
}

TEST_F(WindowRegionTest, FailureLeavesTheRegionWithTheCallerAndTheWindowUnchanged) {
  Listen();
  const HWND window = Window(9);
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 5, 5), 1), 0);
  changes.clear();

  const HRGN stale = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(stale);
  EXPECT_EQ(SetWindowRgn(window, stale, 1), 0);

  const HRGN region = CreateRectRgn(20, 20, 30, 30);
  EXPECT_EQ(SetWindowRgn(HWND{0}, region, 1), 0);
  gdi_pixman::FailWindowRegionChanges(2);
  EXPECT_NE(SetWindowRgn(Window(10), kNoRegion, 1), 0);  // change 1 goes through
  EXPECT_EQ(SetWindowRgn(window, region, 1), 0);         // change 2 fails
  EXPECT_TRUE(Covers(gdi_pixman::RegionOf(region), {{20, 20, 30, 30}}));
  EXPECT_TRUE(Covers(gdi_pixman::WindowRegion(window), {{0, 0, 5, 5}}));
  EXPECT_EQ(changes, (std::vector<std::pair<std::intptr_t, bool>>{{10, true}}));

  EXPECT_NE(SetWindowRgn(window, region, 1), 0);  // change 3 goes through
  EXPECT_TRUE(Covers(gdi_pixman::WindowRegion(window), {{20, 20, 30, 30}}));
  EXPECT_FALSE(DeleteObject(region));
}

TEST_F(WindowRegionTest, InjectedFailuresCoverARunAndCanBeCancelled) {
  const HWND window = Window(3);
  gdi_pixman::FailWindowRegionChanges(1, 2);
  std::vector<HRGN> refused;
  for (int i = 0; i < 2; ++i) {
    refused.push_back(CreateRectRgn(0, 0, 1, 1));
    EXPECT_EQ(SetWindowRgn(window, refused.back(), 1), 0);
  }
  for (HRGN region : refused) EXPECT_TRUE(DeleteObject(region));
  EXPECT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 1, 1), 1), 0);

  gdi_pixman::FailWindowRegionChanges(1);
  gdi_pixman::FailWindowRegionChanges(1, 0);
  EXPECT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 2, 2), 1), 0);
  EXPECT_EQ(LiveRegions(), 1);
}

TEST_F(WindowRegionTest, GetWindowRgnCopiesTheWindowsRegion) {
  const HWND window = Window(11);
  const HRGN shape = CreateRectRgn(0, 0, 4, 4);
  const HRGN notch = CreateRectRgn(1, 1, 2, 2);
  CombineRgn(shape, shape, notch, RGN_DIFF);
  ASSERT_NE(SetWindowRgn(window, shape, 1), 0);

  EXPECT_EQ(GetWindowRgn(window, notch), COMPLEXREGION);
  EXPECT_TRUE(pixman_region32_equal(gdi_pixman::RegionOf(notch), gdi_pixman::WindowRegion(window)));
  // A copy: changing it leaves the window alone.
  OffsetRgn(notch, 100, 100);
  EXPECT_EQ(PixelCount(gdi_pixman::WindowRegion(window)), 15);
  EXPECT_EQ(gdi_pixman::WindowRegion(window)->extents.x1, 0);

  // No region: ERROR, and the destination keeps what it had.
  const HRGN untouched = CreateRectRgn(0, 0, 3, 3);
  EXPECT_EQ(GetWindowRgn(Window(12), untouched), ERROR);
  EXPECT_TRUE(Covers(gdi_pixman::RegionOf(untouched), {{0, 0, 3, 3}}));
  DeleteObject(notch);
  DeleteObject(untouched);
}

TEST_F(WindowRegionTest, ListenerMayReplaceItselfWhileCalled) {
  int calls = 0;
  gdi_pixman::SetWindowRegionListener([&calls](HWND, bool) {
    ++calls;
    gdi_pixman::SetWindowRegionListener(nullptr);
  });
  EXPECT_NE(SetWindowRgn(Window(20), CreateRectRgn(0, 0, 1, 1), 1), 0);
  EXPECT_NE(SetWindowRgn(Window(20), CreateRectRgn(0, 0, 1, 1), 1), 0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace gdi_test
