// What pixman window regions add to the contract: the caller's handle is gone once the
// window owns its region, the backend is told of every change, and injected failures.
#include <utility>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using namespace gdi;

using Changes = std::vector<std::pair<std::intptr_t, bool>>;

class WindowRegionTest : public GdiTest {};

TEST_F(WindowRegionTest, SuccessHandsTheRegionToTheWindow) {
  const HWND window = Window();
  const HWND other = Window();
  const HRGN region = CreateRectRgn(1, 2, 3, 4);
  EXPECT_NE(SetWindowRgn(window, region, 1), 0);

  EXPECT_TRUE(Covers(windows.RegionOf(window), {{1, 2, 3, 4}}));
  // The caller's handle is gone: the window's region cannot be touched through it.
  EXPECT_EQ(gdi_pixman::RegionOf(region), nullptr);
  EXPECT_FALSE(DeleteObject(region));
  EXPECT_EQ(OffsetRgn(region, 5, 5), ERROR);
  EXPECT_EQ(SetWindowRgn(other, region, 1), 0);
  EXPECT_TRUE(Covers(windows.RegionOf(window), {{1, 2, 3, 4}}));
  EXPECT_EQ(windows.RegionOf(other), nullptr);

  EXPECT_EQ(LiveRegions(), 1);
  windows.Destroy(window);
  EXPECT_EQ(LiveRegions(), 0);
  EXPECT_EQ(windows.changes, (Changes{{static_cast<std::intptr_t>(window), true}}));
}

TEST_F(WindowRegionTest, NewRegionFreesTheOldAndRegionZeroRemovesIt) {
  const HWND window = Window();
  const auto id = static_cast<std::intptr_t>(window);
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 5, 5), 1), 0);
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(10, 10, 12, 12), 0), 0);
  EXPECT_EQ(LiveRegions(), 1);
  EXPECT_TRUE(Covers(windows.RegionOf(window), {{10, 10, 12, 12}}));

  EXPECT_NE(SetWindowRgn(window, kNoRegion, 1), 0);
  EXPECT_EQ(windows.RegionOf(window), nullptr);
  EXPECT_EQ(LiveRegions(), 0);
  EXPECT_EQ(windows.changes, (Changes{{id, true}, {id, false}, {id, true}}));
}

// Freed regions are filled again by later creations: each must start empty and belong to
// no window any more.
TEST_F(WindowRegionTest, RegionsMadeAfterOthersWereFreedHoldOnlyTheirOwnRectangles) {
  const HWND window = Window();
  const RECT first[] = {{0, 0, 5, 5}, {10, 0, 15, 5}};
  const RECT second[] = {{20, 20, 25, 25}, {30, 30, 35, 35}};
  ASSERT_NE(SetWindowRgn(window, CreateRectsRgn(first, 2), 1), 0);
  ASSERT_NE(SetWindowRgn(window, CreateRectsRgn(second, 2), 1), 0);  // frees the first
  ASSERT_TRUE(DeleteObject(CreateRectsRgn(first, 2)));

  const HRGN empty = CreateRectRgn(3, 3, 3, 9);
  const RECT third[] = {{40, 0, 41, 1}};
  const HRGN square = CreateRectsRgn(third, 1);
  RECT box;
  EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
  EXPECT_TRUE(Covers(gdi_pixman::RegionOf(square), {{40, 0, 41, 1}}));
  EXPECT_EQ(OffsetRgn(square, 100, 100), SIMPLEREGION);
  EXPECT_EQ(CombineRgn(empty, square, square, RGN_OR), SIMPLEREGION);
  EXPECT_TRUE(Covers(windows.RegionOf(window), {{20, 20, 25, 25}, {30, 30, 35, 35}}));
  EXPECT_EQ(LiveRegions(), 3);
  DeleteObject(empty);
  DeleteObject(square);
}

TEST_F(WindowRegionTest, FailureLeavesTheRegionWithTheCallerAndTheWindowUnchanged) {
  const HWND window = Window();
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 5, 5), 1), 0);
  windows.changes.clear();

  const HRGN stale = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(stale);
  EXPECT_EQ(SetWindowRgn(window, stale, 1), 0);

  // No window: none at all, one that is gone, one that never was.
  const HRGN region = CreateRectRgn(20, 20, 30, 30);
  const HWND gone = windows.Create();
  windows.Destroy(gone);
  for (HWND invalid : {HWND{0}, gone, HWND{12345}}) EXPECT_EQ(SetWindowRgn(invalid, region, 1), 0);

  const HWND other = Window();
  context.FailWindowRegionChanges(2);
  EXPECT_NE(SetWindowRgn(other, kNoRegion, 1), 0);  // change 1 goes through
  EXPECT_EQ(SetWindowRgn(window, region, 1), 0);     // change 2 fails
  EXPECT_TRUE(Covers(gdi_pixman::RegionOf(region), {{20, 20, 30, 30}}));
  EXPECT_TRUE(Covers(windows.RegionOf(window), {{0, 0, 5, 5}}));
  EXPECT_EQ(windows.changes, (Changes{{static_cast<std::intptr_t>(other), true}}));

  EXPECT_NE(SetWindowRgn(window, region, 1), 0);  // change 3 goes through
  EXPECT_TRUE(Covers(windows.RegionOf(window), {{20, 20, 30, 30}}));
  EXPECT_FALSE(DeleteObject(region));
}

TEST_F(WindowRegionTest, InjectedFailuresCoverARunAndCanBeCancelled) {
  const HWND window = Window();
  context.FailWindowRegionChanges(1, 2);
  std::vector<HRGN> refused;
  for (int i = 0; i < 2; ++i) {
    refused.push_back(CreateRectRgn(0, 0, 1, 1));
    EXPECT_EQ(SetWindowRgn(window, refused.back(), 1), 0);
  }
  for (HRGN region : refused) EXPECT_TRUE(DeleteObject(region));
  EXPECT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 1, 1), 1), 0);

  context.FailWindowRegionChanges(1);
  context.FailWindowRegionChanges(1, 0);
  EXPECT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 2, 2), 1), 0);
  EXPECT_EQ(LiveRegions(), 1);
}

}  // namespace
}  // namespace gdi_test
