// The layer's live counts belong to a platform, since Wine cannot count GDI objects
// (GetGuiResources answers 0); the contract tests check what they count.
#include "platform/win32/win32_platform.h"
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

// Each platform counts what was made while it was current, the newest unless another was
// made current, and its surfaces are its own.
TEST(TwoPlatformsTest, CountTheirObjectsApart) {
  win32::Win32Platform first;
  const gdi::HRGN region = gdi::CreateRectRgn(0, 0, 2, 2);
  {
    win32::Win32Platform second;
    EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
    const gdi::HDC surface = gdi::CreateSurface(2, 2);
    EXPECT_EQ(second.Gdi().LiveObjects().surfaces, 1);
    first.Gdi().MakeCurrent();
    EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
    EXPECT_EQ(gdi::CountLiveObjects().surfaces, 0);
    EXPECT_EQ(gdi::SurfacePixels(surface, nullptr, nullptr), nullptr);
    second.Gdi().MakeCurrent();
    gdi::DeleteSurface(surface);
    EXPECT_EQ(second.Gdi().LiveObjects().surfaces, 0);
  }
  EXPECT_EQ(gdi::CountLiveObjects().regions, 1);
  EXPECT_TRUE(gdi::DeleteObject(region));
  EXPECT_EQ(gdi::CountLiveObjects().regions, 0);
}

}  // namespace
}  // namespace win_test
