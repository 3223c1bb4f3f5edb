// What pixman regions add to the contract: injected creation failures and a null box.
#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using namespace gdi;

class RegionTest : public GdiTest {};

TEST_F(RegionTest, NoBoxToWriteIsAnError) {
  const HRGN region = CreateRectRgn(0, 0, 2, 2);
  EXPECT_EQ(GetRgnBox(region, nullptr), ERROR);
  DeleteObject(region);
}

// Found by fuzzing: pixman clamps a region moved past the 32-bit coordinates into a
// malformed one, which later calls trip over.
TEST_F(RegionTest, AnOffsetPastTheCoordinateRangeIsRefusedAndMovesNothing) {
  const HRGN region = CreateRectRgn(1096046426, 1515870810, 1515870810, 1566202458);
  EXPECT_EQ(OffsetRgn(region, 1515913215, 0), ERROR);
  EXPECT_EQ(OffsetRgn(region, 0, 700000000), ERROR);
  EXPECT_TRUE(Covers(gdi_pixman::RegionOf(region), {{1096046426, 1515870810, 1515870810, 1566202458}}));
  EXPECT_EQ(OffsetRgn(region, -1096046426, 500000000), SIMPLEREGION);
  EXPECT_TRUE(Covers(gdi_pixman::RegionOf(region), {{0, 2015870810, 419824384, 2066202458}}));
  DeleteObject(region);
}

TEST_F(RegionTest, InjectedFailuresHitTheNumberedCreations) {
  // Calls made before arming do not count.
  const HRGN before = CreateRectRgn(0, 0, 1, 1);
  context.FailRegionCreations(2, 2);
  const RECT rect{0, 0, 3, 3};
  const HRGN first = CreateRectRgn(0, 0, 1, 1);
  const HRGN second = CreateRectRgnIndirect(&rect);
  const RGNDATAHEADER noRectangles{32, RDH_RECTANGLES, 0, 0, {0, 0, 0, 0}};
  const HRGN third = ExtCreateRegion(nullptr, sizeof noRectangles, &noRectangles);
  const HRGN fourth = CreateRectRgnIndirect(&rect);
  EXPECT_NE(first, kNoRegion);
  EXPECT_EQ(second, kNoRegion);
  EXPECT_EQ(third, kNoRegion);
  EXPECT_NE(fourth, kNoRegion);

  context.FailRegionCreations(1);
  EXPECT_EQ(CreateRectRgn(0, 0, 1, 1), kNoRegion);
  context.FailRegionCreations(1, 0);  // cancels
  const HRGN after = CreateRectRgn(0, 0, 1, 1);
  EXPECT_NE(after, kNoRegion);
  EXPECT_EQ(LiveRegions(), 4);
  for (HRGN r : {before, first, fourth, after}) DeleteObject(r);
}

}  // namespace
}  // namespace gdi_test
