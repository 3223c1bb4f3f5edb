// Who owns a region: the caller until a successful SetWindowRgn, then the window until it
// is destroyed or given another region; GetWindowRgn hands out a copy.
#include <vector>

#include "gdi_contract/gdi_contract.h"

namespace gdi_contract {
namespace {

using namespace gdi;

class WindowRegionContract : public ContractTest {};

TEST_F(WindowRegionContract, WindowOwnsItsRegionUntilReplacedOrDestroyed) {
  const HWND window = Window();
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 10, 5), 1), 0);
  EXPECT_EQ(LiveRegions(), 1) << "the window's region still counts";
  EXPECT_TRUE(WindowCovers(window, {{0, 0, 10, 5}}));

  // Replacing: the first region is freed; the window owns the second.
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(2, 2, 4, 4), 0), 0);
  EXPECT_EQ(LiveRegions(), 1);
  EXPECT_TRUE(WindowCovers(window, {{2, 2, 4, 4}}));

  Destroy(window);
  EXPECT_EQ(LiveRegions(), 0);
}

TEST_F(WindowRegionContract, NoRegionTakesTheShapeAwayAndFreesTheOldOne) {
  const HWND window = Window();
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 6, 6), 0), 0);
  ASSERT_NE(SetWindowRgn(window, kNoRegion, 1), 0);
  EXPECT_EQ(LiveRegions(), 0);
  const HRGN copy = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetWindowRgn(window, copy), ERROR) << "a window without a region has none";
  DeleteObject(copy);
}

TEST_F(WindowRegionContract, FailedSetWindowRgnLeavesTheRegionWithTheCaller) {
  const HWND window = Window();
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 5, 5), 1), 0);
  const HWND gone = Window();
  Destroy(gone);

  const HRGN region = CreateRectRgn(0, 0, 8, 8);
  for (HWND invalid : {gone, HWND{0}}) EXPECT_EQ(SetWindowRgn(invalid, region, 1), 0);
  const HRGN stale = CreateRectRgn(0, 0, 1, 1);
  DeleteObject(stale);
  EXPECT_EQ(SetWindowRgn(window, stale, 1), 0);

  EXPECT_EQ(LiveRegions(), 2);
  EXPECT_TRUE(Covers(region, {{0, 0, 8, 8}})) << "the caller's region was taken";
  EXPECT_TRUE(WindowCovers(window, {{0, 0, 5, 5}})) << "the window's region changed";
  EXPECT_TRUE(DeleteObject(region));
}

TEST_F(WindowRegionContract, GetWindowRgnCopiesTheWindowsRegion) {
  const HWND window = Window();
  const HRGN shape = CreateRectRgn(0, 0, 4, 4);
  const HRGN copy = CreateRectRgn(1, 1, 2, 2);
  CombineRgn(shape, shape, copy, RGN_DIFF);
  ASSERT_NE(SetWindowRgn(window, shape, 1), 0);
  const std::vector<RECT> notched = {{0, 0, 4, 1}, {0, 1, 1, 2}, {2, 1, 4, 2}, {0, 2, 4, 4}};

  EXPECT_EQ(GetWindowRgn(window, copy), COMPLEXREGION);
  EXPECT_TRUE(Covers(copy, notched));
  // A copy: changing it leaves the window alone.
  OffsetRgn(copy, 100, 100);
  EXPECT_TRUE(WindowCovers(window, notched));

  // No region: ERROR, and the destination keeps what it had.
  const HRGN untouched = CreateRectRgn(0, 0, 3, 3);
  EXPECT_EQ(GetWindowRgn(Window(), untouched), ERROR);
  EXPECT_TRUE(Covers(untouched, {{0, 0, 3, 3}}));
  DeleteObject(copy);
  DeleteObject(untouched);
}

}  // namespace
}  // namespace gdi_contract
