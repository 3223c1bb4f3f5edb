// Window regions on a desktop scaled by whole pixels: the caller's region is in logical
// pixels, the system shows it at the same place in device pixels, and GetWindowRgn gives
// back the caller's region, with nothing leaked on the way.
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

class ScaledWindowRegionTest : public GdiTest {
 protected:
  void SetUp() override { platform.Gdi().SetScale({2, 1}); }
};

TEST_F(ScaledWindowRegionTest, TheSystemShapesByDeviceRectanglesAndTheCallerReadsLogicalOnes) {
  const gdi::HWND window = Window();
  platform.SetBounds(window, 10, 20, 64, 64);
  const gdi::HRGN region = gdi::CreateRectRgn(1, 2, 5, 3);
  const gdi::HRGN stem = gdi::CreateRectRgn(3, 4, 4, 8);
  gdi::CombineRgn(region, region, stem, RGN_OR);
  gdi::DeleteObject(stem);
  ASSERT_NE(gdi::SetWindowRgn(window, region, FALSE), 0);

  // Logical (11, 22) on the screen is device (22, 44).
  const ::HRGN shown = ScreenShape(gdi_win32::Native(window));
  EXPECT_TRUE(Covers(shown, {{22, 44, 30, 46}, {26, 48, 28, 56}}));
  ::DeleteObject(shown);

  const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(gdi::GetWindowRgn(window, copy), COMPLEXREGION);
  EXPECT_TRUE(Covers(copy, {{1, 2, 5, 3}, {3, 4, 4, 8}}));
  gdi::DeleteObject(copy);
}

TEST_F(ScaledWindowRegionTest, ReplacingRemovingAndDestroyingLeaveNothingBehind) {
  const gdi::HWND window = Window();
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgn(0, 0, 3, 3), FALSE), 0);
  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgn(1, 1, 2, 2), FALSE), 0);
  EXPECT_EQ(LiveRegions(), 1) << "the window owns its one region";

  ASSERT_NE(gdi::SetWindowRgn(window, gdi::kNoRegion, FALSE), 0);
  EXPECT_EQ(LiveRegions(), 0);
  const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(gdi::GetWindowRgn(window, copy), ERROR) << "a window without a region";
  gdi::DeleteObject(copy);

  ASSERT_NE(gdi::SetWindowRgn(window, gdi::CreateRectRgn(0, 0, 3, 3), FALSE), 0);
  Destroy(window);
  EXPECT_EQ(LiveRegions(), 0);
}

}  // namespace
}  // namespace win_test
