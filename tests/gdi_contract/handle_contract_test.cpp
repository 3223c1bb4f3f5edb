// Live counts follow every creation and deletion, and every call on a handle that names
// nothing fails the Win32 way instead of crashing.
#include <cstdint>
#include <limits>

#include "gdi_contract/gdi_contract.h"

namespace gdi_contract {
namespace {

using namespace gdi;

class HandleContract : public ContractTest {};

TEST_F(HandleContract, CountsFollowCreationAndDeletionOfEveryKindIncludingWindowRegions) {
  const RECT rect{0, 0, 3, 3};
  const HRGN regions[] = {CreateRectRgn(0, 0, 2, 2), CreateRectRgnIndirect(&rect)};
  const HBRUSH brush = Brush(0x0000FF);
  const HDC surface = CreateSurface(4, 4);
  const HWND window = Window();
  // On success the window takes the region over. Its handle is not kept here, so only destroying
  // the window frees it.
  ASSERT_NE(SetWindowRgn(window, CreateRectRgn(0, 0, 2, 2), 0), 0);

  const LiveObjects during = CountLiveObjects();
  // The two in the array and the one the window owns.
  EXPECT_EQ(during.regions, 3);
  EXPECT_EQ(during.brushes, 1);
  EXPECT_EQ(during.surfaces, 1);

  for (HRGN region : regions) {
    EXPECT_TRUE(DeleteObject(region));
    EXPECT_FALSE(DeleteObject(region)) << "a freed region was freed again";
  }
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  DeleteSurface(surface);
  // Deleting the surface again must do nothing; the counts below would show it if the surface were
  // subtracted twice.
  DeleteSurface(surface);
  Destroy(window);
  const LiveObjects after = CountLiveObjects();
  EXPECT_EQ(after.regions, 0);
  EXPECT_EQ(after.brushes, 0);
  EXPECT_EQ(after.surfaces, 0);
}

TEST_F(HandleContract, EveryCallFailsOnInvalidHandles) {
  // Freed before the good objects are made. The test relies on a new object not receiving a freed
  // handle's value, or the stale value would name something live and the calls below would
  // succeed.
  const HRGN freed = CreateRectRgn(0, 0, 2, 2);
  DeleteObject(freed);
  const HDC freedSurface = CreateSurface(2, 2);
  DeleteSurface(freedSurface);
  const HWND window = Window();
  const HRGN good = CreateRectRgn(0, 0, 2, 2);
  const HDC surface = CreateSurface(2, 2);
  const HBRUSH brush = Brush(0);

  // Each value is tried as a region, a surface and a brush, so the freed region's handle is also
  // passed as a DC and the freed surface's as a region.
  const std::intptr_t invalid[] = {0,
                                   -1,
                                   12345678,
                                   static_cast<std::intptr_t>(freed),
                                   static_cast<std::intptr_t>(freedSurface),
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::intptr_t{1} << 40};
  for (std::intptr_t value : invalid) {
    SCOPED_TRACE(value);
    const HRGN region{value};
    const HDC dc{value};
    // The sevens are a marker: a failing GetRgnBox must leave the caller's box untouched.
    RECT box{7, 7, 7, 7};
    // The bad handle takes each of the three places in turn, so checking only the destination or
    // one source is not enough.
    EXPECT_EQ(CombineRgn(region, good, good, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(good, region, good, RGN_OR), ERROR);
    EXPECT_EQ(CombineRgn(good, good, region, RGN_OR), ERROR);
    EXPECT_EQ(OffsetRgn(region, 1, 1), ERROR);
    EXPECT_EQ(GetRgnBox(region, &box), ERROR);
    EXPECT_EQ(AsBox(box), (Box{7, 7, 7, 7}));
    EXPECT_EQ(GetWindowRgn(window, region), ERROR);
    EXPECT_EQ(SelectClipRgn(dc, good), ERROR);
    EXPECT_FALSE(FillRgn(dc, good, brush));
    EXPECT_FALSE(FillRgn(surface, good, HBRUSH{value}));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, surface, 0, 0, SRCCOPY));
    EXPECT_FALSE(BitBlt(surface, 0, 0, 1, 1, dc, 0, 0, SRCCOPY));
    EXPECT_FALSE(DeleteObject(region));
    EXPECT_FALSE(DeleteObject(HBRUSH{value}));
    EXPECT_EQ(SurfacePixels(dc, nullptr, nullptr), nullptr);
    // These three calls have no result checked here. What they must not do, draw or free something
    // live, is checked after the loop.
    FillSurface(dc, 0xFFFFFF);
    const std::uint32_t pixel = 0;
    WriteSurfacePixels(dc, 1, 1, &pixel);
    DeleteSurface(dc);
    // Windows reads only a handle's low 32 bits, so there 1 << 40 is none, which these
    // calls take as "remove the clip" and "remove the shape".
    if (static_cast<std::int32_t>(value) != 0) {
      EXPECT_FALSE(FillRgn(surface, region, brush));
      EXPECT_EQ(SelectClipRgn(surface, region), ERROR);
      EXPECT_EQ(SetWindowRgn(window, region, 1), 0);
    }
  }
  // Only `good` is left: no failed call may create a region, free this one or hand one to the
  // window.
  EXPECT_EQ(LiveRegions(), 1);
  EXPECT_EQ(Pixels(surface), std::vector<std::uint32_t>(4, 0)) << "a call drew";
  // Deleting succeeds only if none of the calls above already freed the object.
  EXPECT_TRUE(DeleteObject(good));
  EXPECT_TRUE(DeleteObject(brush));
  DeleteSurface(surface);
}

}  // namespace
}  // namespace gdi_contract
