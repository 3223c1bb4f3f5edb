// Drawing surfaces are memory DCs over 32-bit top-down DIB sections: their bits read as
// 0x00RRGGBB rows, and GDI drawing on them honours regions and the clip region.
#include <cstdint>
#include <utility>
#include <vector>

#include "win_gdi_test_support.h"

namespace win_test {
namespace {

constexpr gdi::COLORREF kRed = 0x0000FF;        // COLORREF: red in the low byte
constexpr std::uint32_t kRedPixel = 0xFF0000;   // pixel: red in the third byte

class SurfaceTest : public GdiTest {
 protected:
  void FillRegion(gdi::HDC dc, const gdi::RECT& rect, gdi::COLORREF colour) {
    const gdi::HRGN region = gdi::CreateRectRgnIndirect(&rect);
    const gdi::LOGBRUSH solid{0, colour, 0};
    const gdi::HBRUSH brush = gdi::CreateBrushIndirect(&solid);
    EXPECT_TRUE(gdi::FillRgn(dc, region, brush));
    gdi::DeleteObject(brush);
    gdi::DeleteObject(region);
  }

  // The pixels inside the rectangle are `inside`, all others `outside`.
  static void ExpectRect(gdi::HDC dc, const gdi::RECT& rect, std::uint32_t inside,
                         std::uint32_t outside) {
    int width = 0, height = 0;
    const std::uint32_t* pixels = gdi::SurfacePixels(dc, &width, &height);
    ASSERT_NE(pixels, nullptr);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool in = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
        ASSERT_EQ(pixels[y * width + x], in ? inside : outside) << "at " << x << "," << y;
      }
    }
  }
};

TEST_F(SurfaceTest, FillsReadAsRgbPixelsWhateverTheClip) {
  const gdi::HDC dc = gdi::CreateSurface(5, 3);
  int width = 0, height = 0;
  ASSERT_NE(gdi::SurfacePixels(dc, &width, &height), nullptr);
  EXPECT_EQ(width, 5);
  EXPECT_EQ(height, 3);

  const gdi::HRGN clip = gdi::CreateRectRgn(0, 0, 1, 1);
  gdi::SelectClipRgn(dc, clip);
  gdi::FillSurface(dc, 0x563412);
  ExpectRect(dc, {0, 0, 0, 0}, 0, 0x123456);
  gdi::SelectClipRgn(dc, gdi::kNoRegion);
  gdi::DeleteObject(clip);
  gdi::DeleteSurface(dc);
}

TEST_F(SurfaceTest, FillRgnPaintsTheRegionWithinTheClip) {
  const gdi::HDC dc = gdi::CreateSurface(8, 6);
  gdi::FillSurface(dc, 0);
  FillRegion(dc, {1, 1, 4, 3}, kRed);
  ExpectRect(dc, {1, 1, 4, 3}, kRedPixel, 0);

  gdi::FillSurface(dc, 0);
  const gdi::HRGN clip = gdi::CreateRectRgn(2, 0, 8, 2);
  EXPECT_NE(gdi::SelectClipRgn(dc, clip), ERROR);
  gdi::DeleteObject(clip);  // the DC keeps its own copy
  FillRegion(dc, {1, 1, 4, 3}, kRed);
  ExpectRect(dc, {2, 1, 4, 2}, kRedPixel, 0);
  gdi::DeleteSurface(dc);
}

TEST_F(SurfaceTest, BitBltCopiesABlockBetweenSurfaces) {
  const gdi::HDC source = gdi::CreateSurface(6, 6);
  const gdi::HDC target = gdi::CreateSurface(6, 6);
  gdi::FillSurface(source, 0);
  FillRegion(source, {2, 2, 5, 4}, kRed);
  gdi::FillSurface(target, 0xFFFFFF);
  EXPECT_TRUE(gdi::BitBlt(target, 1, 0, 3, 3, source, 2, 2, SRCCOPY));
  std::vector<std::uint32_t> expected(36, 0xFFFFFF);
  for (int y = 0; y < 3; ++y)
    for (int x = 1; x < 4; ++x) expected[y * 6 + x] = y < 2 ? kRedPixel : 0;
  EXPECT_EQ(Pixels(target), expected);
  gdi::DeleteSurface(source);
  gdi::DeleteSurface(target);
}

TEST_F(SurfaceTest, FillingAgainCoversEverythingDrawnSinceTheLastFill) {
  const gdi::HDC picture = gdi::CreateSurface(5, 5);
  gdi::FillSurface(picture, kRed);
  const gdi::HDC dc = gdi::CreateSurface(40, 30);
  // Red twice (the second fill only needs to cover what was drawn), then white.
  const std::pair<gdi::COLORREF, std::uint32_t> fills[] = {
      {kRed, kRedPixel}, {kRed, kRedPixel}, {0xFFFFFF, 0xFFFFFF}};
  for (const auto& [fill, pixel] : fills) {
    EXPECT_TRUE(gdi::BitBlt(dc, 2, 3, 5, 5, picture, 0, 0, SRCCOPY));
    FillRegion(dc, {30, 20, 38, 28}, 0x00FF00);
    const std::vector<std::uint32_t> dot(1, 0x777777);
    gdi::WriteSurfacePixels(dc, 1, 1, dot.data());
    gdi::FillSurface(dc, fill);
    EXPECT_EQ(Pixels(dc), std::vector<std::uint32_t>(40 * 30, pixel)) << fill;
  }
  gdi::DeleteSurface(dc);
  gdi::DeleteSurface(picture);
}

TEST_F(SurfaceTest, WrittenPixelsAreClippedToTheSurfaceAndDropTheTopByte) {
  const gdi::HDC dc = gdi::CreateSurface(2, 2);
  gdi::FillSurface(dc, 0);
  const std::vector<std::uint32_t> picture = {0xFF112233, 0x445566, 0x778899,
                                              0x000001,   0x000002, 0x000003};  // 3 x 2
  gdi::WriteSurfacePixels(dc, 3, 2, picture.data());
  EXPECT_EQ(Pixels(dc), (std::vector<std::uint32_t>{0x112233, 0x445566, 0x000001, 0x000002}));
  gdi::DeleteSurface(dc);
}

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
