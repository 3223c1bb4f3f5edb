// Who owns a region over the real GDI: the caller until a successful SetWindowRgn, then the
// window until it is destroyed or given another region. The layer's live counts follow that,
// since Wine cannot count GDI objects (GetGuiResources answers 0).
#include <cstdint>
#include <limits>

#include "platform/win32/win32_platform.h"
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

class OwnershipTest : public GdiTest {};

// Two regions made by different calls, one brush and one surface must each show up in their own
// count, then leave it exactly once.
TEST_F(OwnershipTest, CountsFollowCreationAndDeletionOfEveryKind) {
  const gdi::RECT rect{0, 0, 3, 3};
  const gdi::HRGN regions[] = {gdi::CreateRectRgn(0, 0, 2, 2), gdi::CreateRectRgnIndirect(&rect)};
  const gdi::LOGBRUSH solid{0, 0x0000FF, 0};
  const gdi::HBRUSH brush = gdi::CreateBrushIndirect(&solid);
  const gdi::HDC surface = gdi::CreateSurface(4, 4);

  const gdi::LiveObjects during = gdi::CountLiveObjects();
  EXPECT_EQ(during.regions, 2);
  EXPECT_EQ(during.brushes, 1);
  EXPECT_EQ(during.surfaces, 1);

  for (gdi::HRGN region : regions) {
    EXPECT_TRUE(gdi::DeleteObject(region));
    EXPECT_FALSE(gdi::DeleteObject(region)) << "a freed region was freed again";
  }
  EXPECT_TRUE(gdi::DeleteObject(brush));
  EXPECT_FALSE(gdi::DeleteObject(brush));
  gdi::DeleteSurface(surface);
  // The second call has no result to check; the surface count below must still be 0, not one less.
  gdi::DeleteSurface(surface);
  const gdi::LiveObjects after = gdi::CountLiveObjects();
  EXPECT_EQ(after.regions, 0);
  EXPECT_EQ(after.brushes, 0);
  EXPECT_EQ(after.surfaces, 0);
}

TEST_F(OwnershipTest, WindowOwnsItsRegionUntilReplacedOrDestroyed) {
  const gdi::HWND window = Window();
  const gdi::HRGN first = gdi::CreateRectRgn(0, 0, 10, 5);
  ASSERT_NE(gdi::SetWindowRgn(window, first, TRUE), 0);
  EXPECT_EQ(LiveRegions(), 1) << "the window's region still counts";

  // GetWindowRgn fills a region the caller already owns, so one must exist beforehand. Its empty
  // rectangle is replaced by the window's shape, and the caller still has to delete it.
  const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(gdi::GetWindowRgn(window, copy), SIMPLEREGION);
  EXPECT_TRUE(Covers(copy, {{0, 0, 10, 5}}));

  // Replacing: the system frees the first region; the window owns the second.
  const gdi::HRGN second = gdi::CreateRectRgn(2, 2, 4, 4);
  ASSERT_NE(gdi::SetWindowRgn(window, second, TRUE), 0);
  // Three regions were made and the first was freed by the replacement. The test must not delete
  // first or second itself once the window has taken them.
  EXPECT_EQ(LiveRegions(), 2);  // the copy and the window's
  EXPECT_EQ(gdi::GetWindowRgn(window, copy), SIMPLEREGION);
  EXPECT_TRUE(Covers(copy, {{2, 2, 4, 4}}));
  gdi::DeleteObject(copy);

  // With the copy already deleted, the window's region is the last one alive, so the count falls
  // to 0 only if destroying the window frees it.
  Destroy(window);
  EXPECT_EQ(LiveRegions(), 0);
}

TEST_F(OwnershipTest, NoRegionTakesTheShapeAwayAndFreesTheOldOne) {
  const gdi::HWND window = Window();
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgn(0, 0, 6, 6), FALSE), 0);
  // Setting no region is a successful call as well: it returns nonzero and frees the region the
  // window held.
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::kNoRegion, FALSE), 0);
  EXPECT_EQ(LiveRegions(), 0);
  const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  // The destination is a valid region here, so the error can only mean that the window has no
  // shape.
  EXPECT_EQ(gdi::GetWindowRgn(window, copy), ERROR) << "a window without a region has none";
  gdi::DeleteObject(copy);
}

TEST_F(OwnershipTest, FailedSetWindowRgnLeavesTheRegionWithTheCaller) {
  const gdi::HWND window = Window();
  Destroy(window);  // a handle that was a window and is no more
  const gdi::HRGN region = gdi::CreateRectRgn(0, 0, 8, 8);
  // Neither a destroyed window nor the zero handle may take the region over, so the same region
  // can be offered twice.
  for (gdi::HWND invalid : {window, gdi::HWND{0}}) {
    EXPECT_EQ(gdi::SetWindowRgn(invalid, region, TRUE), 0);
  }
  EXPECT_EQ(LiveRegions(), 1);
  gdi::RECT box{};
  // The live count is the layer's own bookkeeping; asking GDI for the box shows that the region
  // itself still exists.
  EXPECT_EQ(gdi::GetRgnBox(region, &box), SIMPLEREGION) << "the caller's region was freed";
  EXPECT_TRUE(gdi::DeleteObject(region));
}

TEST_F(OwnershipTest, EveryCallFailsOnInvalidHandles) {
  const gdi::HRGN freed = gdi::CreateRectRgn(0, 0, 2, 2);
  gdi::DeleteObject(freed);
  const gdi::HDC freedSurface = gdi::CreateSurface(2, 2);
  gdi::DeleteSurface(freedSurface);
  // Valid partners for the calls below, so that a failure comes from the one bad handle and not
  // from another argument.
  const gdi::HWND window = Window();
  const gdi::HRGN good = gdi::CreateRectRgn(0, 0, 2, 2);
  const gdi::HDC surface = gdi::CreateSurface(2, 2);
  const gdi::LOGBRUSH solid{0, 0, 0};
  const gdi::HBRUSH brush = gdi::CreateBrushIndirect(&solid);

  // Zero, two handles whose objects are gone, the largest 32-bit value, and a value whose low 32
  // bits are all zero and which therefore must not pass as a handle just for being nonzero.
  const std::intptr_t invalid[] = {0,
                                   static_cast<std::intptr_t>(freed),
                                   static_cast<std::intptr_t>(freedSurface),
                                   std::numeric_limits<std::int32_t>::max(),
                                   std::intptr_t{1} << 40};
  for (std::intptr_t value : invalid) {
    SCOPED_TRACE(value);
    const gdi::HRGN region{value};
    const gdi::HDC dc{value};
    // The sevens show that a failed GetRgnBox leaves the caller's rectangle untouched.
    gdi::RECT box{7, 7, 7, 7};
    EXPECT_EQ(gdi::CombineRgn(region, good, good, RGN_OR), ERROR);
    EXPECT_EQ(gdi::CombineRgn(good, region, good, RGN_OR), ERROR);
    EXPECT_EQ(gdi::OffsetRgn(region, 1, 1), ERROR);
    EXPECT_EQ(gdi::GetRgnBox(region, &box), ERROR);
    EXPECT_EQ(AsBox(box), (Box{7, 7, 7, 7}));
    EXPECT_EQ(gdi::GetWindowRgn(window, region), ERROR);
    EXPECT_EQ(gdi::SelectClipRgn(dc, good), ERROR);
    EXPECT_FALSE(gdi::FillRgn(dc, good, brush));
    EXPECT_FALSE(gdi::FillRgn(surface, good, gdi::HBRUSH{value}));
    EXPECT_FALSE(gdi::BitBlt(dc, 0, 0, 1, 1, surface, 0, 0, SRCCOPY));
    EXPECT_FALSE(gdi::DeleteObject(region));
    EXPECT_FALSE(gdi::DeleteObject(gdi::HBRUSH{value}));
    EXPECT_EQ(gdi::SurfacePixels(dc, nullptr, nullptr), nullptr);
    // These two report nothing; the test only requires that they return and leave the valid
    // objects usable.
    gdi::FillSurface(dc, 0xFFFFFF);
    gdi::DeleteSurface(dc);
    // Nothing is asserted about filling with a zero region.
    if (value != 0) {
      EXPECT_FALSE(gdi::FillRgn(surface, region, brush));
    }
  }
  // Only good is left, so none of the failed calls made or freed a region.
  EXPECT_EQ(LiveRegions(), 1);
  EXPECT_TRUE(gdi::DeleteObject(good));
  EXPECT_TRUE(gdi::DeleteObject(brush));
  gdi::DeleteSurface(surface);
}

// Each platform counts what was made while it was current, the newest unless another was
// made current, and its surfaces are its own.
TEST(TwoPlatformsTest, CountTheirObjectsApart) {
  win32::Win32Platform first;
  const gdi::HRGN region = gdi::CreateRectRgn(0, 0, 2, 2);
  {
    win32::Win32Platform second;
    // The second platform became current on construction and starts from zero, although the first
    // one's region is still alive.
    EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
    const gdi::HDC surface = gdi::CreateSurface(2, 2);
    EXPECT_EQ(second.Gdi().LiveObjects().surfaces, 1);
    first.Gdi().MakeCurrent();
    EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
    EXPECT_EQ(gdi::CountLiveObjects().surfaces, 0);
    // Surfaces are looked up in the current platform, so the first one does not know this handle.
    EXPECT_EQ(gdi::SurfacePixels(surface, nullptr, nullptr), nullptr);
    // Needed before the deletion: DeleteSurface also works on the current platform and would not
    // find the surface in the first.
    second.Gdi().MakeCurrent();
    gdi::DeleteSurface(surface);
    EXPECT_EQ(second.Gdi().LiveObjects().surfaces, 0);
  }
  // With the second platform gone the first is current again without a MakeCurrent call, and its
  // region can be deleted through it.
  EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
  EXPECT_TRUE(gdi::DeleteObject(region));
  EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
}

}  // namespace
}  // namespace win_test
