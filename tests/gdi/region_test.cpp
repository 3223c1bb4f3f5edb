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
