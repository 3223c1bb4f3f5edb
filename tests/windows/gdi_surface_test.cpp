// What DIB-section surfaces add to the contract: a surface of no size is still a surface
// (a DIB section of one unused pixel).
#include "win_gdi_test_support.h"

namespace win_test {
namespace {

constexpr gdi::COLORREF kRed = 0x0000FF;

class SurfaceTest : public GdiTest {};

TEST_F(SurfaceTest, AnEmptySurfaceIsStillASurface) {
  const gdi::HDC dc = gdi::CreateSurface(0, 0);
  int width = -1, height = -1;
  EXPECT_NE(gdi::SurfacePixels(dc, &width, &height), nullptr);
  EXPECT_EQ(width, 0);
  EXPECT_EQ(height, 0);
  gdi::FillSurface(dc, kRed);
  gdi::DeleteSurface(dc);
  EXPECT_EQ(gdi::SurfacePixels(dc, &width, &height), nullptr);
}

}  // namespace
}  // namespace win_test
