// What pixman surfaces and brushes add to the contract: their pixman image, the sizes and
// brushes they refuse, the one raster operation, and blits far out of range.
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using namespace gdi;
using gdi_contract::Numbered;
using gdi_contract::Picture;

// Checks surfaces, brushes and blits through the public calls, reading results back as pixels or
// as the pixman image behind a handle. Blits are judged against a fresh destination, which starts
// out black, so one changed pixel shows. The fixture's teardown counts live objects, so each test
// frees its own brushes and surfaces.
constexpr std::uint32_t kBlack = 0x000000;

class DrawingTest : public GdiTest {
 protected:
  HBRUSH Brush(COLORREF colour) {
    const LOGBRUSH solid{BS_SOLID, colour, 0};
    return CreateBrushIndirect(&solid);
  }
  HDC NumberedSurface(int width, int height) {
    const HDC dc = CreateSurface(width, height);
    const auto pixels = Picture(width, height, Numbered);
    WriteSurfacePixels(dc, width, height, pixels.data());
    return dc;
  }
};

TEST_F(DrawingTest, SurfacesArePixmanImagesWithRowsOfExactlyTheirWidth) {
  const HDC dc = CreateSurface(5, 3);
  pixman_image_t* image = gdi_pixman::SurfaceImage(dc);
  ASSERT_NE(image, nullptr);
  // 5 pixels of 4 bytes make 20 bytes a row with no padding, so the pixels can be walked as one
  // width * height array.
  EXPECT_EQ(pixman_image_get_stride(image), 5 * 4);
  EXPECT_EQ(pixman_image_get_format(image), PIXMAN_x8r8g8b8);
  // The image and the pixel pointer share one memory: what is written through either shows in the
  // other.
  EXPECT_EQ(pixman_image_get_data(image), SurfacePixels(dc, nullptr, nullptr));
  DeleteSurface(dc);
  EXPECT_EQ(gdi_pixman::SurfaceImage(dc), nullptr);
}

TEST_F(DrawingTest, SurfacesOfNoOrImpossibleSizeAreRefused) {
  // Negative sides aside, the last two overflow: 0x40000000 pixels of 4 bytes are 2^32 bytes a
  // row, which wraps to 0 in 32 bits, and 2^20 by 2^20 is 2^40 pixels though each side alone is
  // modest.
  const int sizes[][2] = {{0, 5}, {5, 0}, {-1, 5}, {5, -1}, {0x40000000, 1}, {1 << 20, 1 << 20}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(::testing::Message() << size[0] << " x " << size[1]);
    EXPECT_EQ(CreateSurface(size[0], size[1]), kNoDC);
  }
}

TEST_F(DrawingTest, OnlySolidBrushesAreMade) {
  const LOGBRUSH hollow{1, 0, 0};
  const LOGBRUSH hatched{2, 0, 1};
  EXPECT_EQ(CreateBrushIndirect(&hollow), HBRUSH{0});
  EXPECT_EQ(CreateBrushIndirect(&hatched), HBRUSH{0});
  EXPECT_EQ(CreateBrushIndirect(nullptr), HBRUSH{0});
  const HBRUSH brush = Brush(0x0000FF);
  EXPECT_NE(brush, HBRUSH{0});
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
}

TEST_F(DrawingTest, OtherRasterOperationsFailAndDrawNothing) {
  const HDC source = NumberedSurface(2, 2);
  const HDC destination = CreateSurface(2, 2);
  constexpr std::uint32_t kSrcPaint = 0x00EE0086;
  EXPECT_FALSE(BitBlt(destination, 0, 0, 2, 2, source, 0, 0, kSrcPaint));
  EXPECT_EQ(Pixels(destination), std::vector<std::uint32_t>(4, kBlack));
  DeleteSurface(source);
  DeleteSurface(destination);
}

TEST_F(DrawingTest, BlitsFarOutOfRangeCopyNothingAndDoNotOverflow) {
  const HDC source = NumberedSurface(4, 4);
  const HDC destination = CreateSurface(6, 5);
  // The right edge would be 4000000000, past the 32-bit maximum of 2147483647. The source span
  // ends at -2000000000 + 2000000000 = 0, just where the source's first column begins, so nothing
  // overlaps, yet the call still succeeds.
  EXPECT_TRUE(BitBlt(destination, 2000000000, 0, 2000000000, 4, source, -2000000000, 0, SRCCOPY));
  EXPECT_EQ(Pixels(destination), std::vector<std::uint32_t>(30, kBlack));
  DeleteSurface(source);
  DeleteSurface(destination);
}

}  // namespace
}  // namespace gdi_test
