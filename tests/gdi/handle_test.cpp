// Handles: positive 32-bit values that name their kind, go stale when freed, fill a table of
// fixed size, and mean nothing without a context.
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using namespace gdi;

// Exercises the handle table through creation, lookup and deletion: the range of the values, stale
// handles, many live objects, a full table and the lack of a context. Regions do most of the work
// because GetRgnBox shows which object a handle reaches. The fixture gives each test a context of
// its own and reports whatever is still alive at the end.
class HandleTest : public GdiTest {};

TEST_F(HandleTest, HandlesArePositive32BitValuesThatNameTheirKind) {
  const HRGN region = CreateRectRgn(0, 0, 4, 4);
  const LOGBRUSH solid{BS_SOLID, 0x0000FF, 0};
  const HBRUSH brush = CreateBrushIndirect(&solid);
  const HDC surface = CreateSurface(4, 4);
  for (std::intptr_t value : {static_cast<std::intptr_t>(region), static_cast<std::intptr_t>(brush),
                              static_cast<std::intptr_t>(surface)}) {
    EXPECT_GT(value, 0);
    // The type may be 64 bits wide, but the value must survive being kept in a signed 32-bit
    // integer.
    EXPECT_LE(value, std::numeric_limits<std::int32_t>::max());
  }
  // A handle of one kind is no handle of another.
  EXPECT_EQ(gdi_pixman::RegionOf(HRGN{static_cast<std::intptr_t>(brush)}), nullptr);
  EXPECT_EQ(gdi_pixman::RegionOf(HRGN{static_cast<std::intptr_t>(surface)}), nullptr);
  EXPECT_EQ(gdi_pixman::SurfaceImage(HDC{static_cast<std::intptr_t>(region)}), nullptr);
  // These deletions must free nothing: the same region and brush are deleted with success below.
  EXPECT_FALSE(DeleteObject(HRGN{static_cast<std::intptr_t>(brush)}));
  EXPECT_FALSE(DeleteObject(HBRUSH{static_cast<std::intptr_t>(region)}));

  EXPECT_TRUE(DeleteObject(region));
  EXPECT_TRUE(DeleteObject(brush));
  DeleteSurface(surface);
}

TEST_F(HandleTest, FreedHandleStaysInvalidWhileNewObjectsAreMade) {
  const HRGN stale = CreateRectRgn(0, 0, 4, 4);
  ASSERT_TRUE(DeleteObject(stale));
  EXPECT_FALSE(DeleteObject(stale));

  // Enough churn to go past any short reuse of the freed slot.
  std::set<std::intptr_t> seen;
  // Each turn frees its region before the next is made, so slots can be reused while the values
  // must still differ.
  for (int i = 0; i < 5000; ++i) {
    const HRGN fresh = CreateRectRgn(0, 0, 1, 1);
    ASSERT_NE(fresh, stale);
    seen.insert(static_cast<std::intptr_t>(fresh));
    RECT box{};
    EXPECT_EQ(GetRgnBox(stale, &box), ERROR);
    ASSERT_TRUE(DeleteObject(fresh));
  }
  // The set drops duplicates, so 5000 entries mean that no value was given twice.
  EXPECT_EQ(seen.size(), 5000u) << "a handle value came back while churning";
  EXPECT_EQ(gdi_pixman::RegionOf(stale), nullptr);
}

TEST_F(HandleTest, ManyLiveObjectsKeepDistinctHandles) {
  std::vector<HRGN> regions;
  std::set<std::intptr_t> values;
  for (int i = 0; i < 3000; ++i) {
    // Region i covers column i alone, so a handle that reached another region would show in its
    // box.
    regions.push_back(CreateRectRgn(i, 0, i + 1, 1));
    values.insert(static_cast<std::intptr_t>(regions.back()));
  }
  EXPECT_EQ(values.size(), regions.size());
  EXPECT_EQ(LiveRegions(), 3000);
  for (int i = 0; i < 3000; ++i) {
    RECT box{};
    ASSERT_EQ(GetRgnBox(regions[i], &box), SIMPLEREGION);
    EXPECT_EQ(AsBox(box), (Box{i, 0, i + 1, 1}));
  }
  for (HRGN region : regions) EXPECT_TRUE(DeleteObject(region));
}

TEST_F(HandleTest, FullTableRefusesCreationsUntilSomethingIsFreed) {
  std::vector<HRGN> regions;
  // The bound only ends the loop if creation never fails; the assertion after it then reports
  // that.
  for (int i = 0; i < (1 << 20); ++i) {
    const HRGN region = CreateRectRgn(i, 0, i + 1, 1);
    if (region == kNoRegion) break;
    regions.push_back(region);
  }
  ASSERT_LT(regions.size(), std::size_t{1} << 20) << "the table never filled up";
  const LOGBRUSH solid{BS_SOLID, 0, 0};
  // All kinds share the one table, so regions alone leave no room for a brush or a surface.
  EXPECT_EQ(CreateBrushIndirect(&solid), HBRUSH{0});
  EXPECT_EQ(CreateSurface(1, 1), kNoDC);
  // Every handle still reaches its own region.
  for (std::size_t i = 0; i < regions.size(); ++i) {
    RECT box{};
    ASSERT_EQ(GetRgnBox(regions[i], &box), SIMPLEREGION);
    ASSERT_EQ(box.left, static_cast<int>(i));
  }
  ASSERT_TRUE(DeleteObject(regions.back()));
  // One freed slot is enough for one creation. The new handle takes the old one's place in the
  // list, so the last loop frees it too.
  regions.back() = CreateRectRgn(0, 0, 1, 1);
  EXPECT_NE(regions.back(), kNoRegion);
  for (HRGN region : regions) EXPECT_TRUE(DeleteObject(region));
}

// Without a living context (no platform yet, or none left) every call fails as on an
// invalid handle and nothing is made.
TEST(NoContextTest, CallsFailAndMakeNothing) {
  // A plain TEST, since the fixture would make a context. One left alive by an earlier test would
  // make the calls below succeed, so this stops first.
  ASSERT_EQ(gdi_pixman::GdiContext::Current(), nullptr);
  const RECT rect{0, 0, 2, 2};
  const RGNDATAHEADER noRectangles{32, RDH_RECTANGLES, 0, 0, {0, 0, 0, 0}};
  const LOGBRUSH solid{BS_SOLID, 0, 0};
  EXPECT_EQ(CreateRectRgn(0, 0, 2, 2), kNoRegion);
  EXPECT_EQ(CreateRectRgnIndirect(&rect), kNoRegion);
  EXPECT_EQ(ExtCreateRegion(nullptr, sizeof noRectangles, &noRectangles), kNoRegion);
  EXPECT_EQ(CreateBrushIndirect(&solid), HBRUSH{0});
  EXPECT_EQ(CreateSurface(2, 2), kNoDC);
  EXPECT_EQ(SetWindowRgn(HWND{1}, kNoRegion, 1), 0);
  EXPECT_EQ(GetWindowRgn(HWND{1}, HRGN{1}), ERROR);
  EXPECT_FALSE(DeleteObject(HRGN{1}));
  EXPECT_FALSE(DeleteObject(HBRUSH{2}));
  // It returns nothing, so the check is only that the call comes back without a context.
  DeleteSurface(HDC{3});
  const LiveObjects none = CountLiveObjects();
  EXPECT_EQ(none.regions + none.brushes + none.surfaces, 0);
}

}  // namespace
}  // namespace gdi_test
