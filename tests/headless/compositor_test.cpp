// The composited screen shows each visible window's back buffer or background through its
// region, bottom to top.
#include <gtest/gtest.h>

#include "desktop_fixture.h"

namespace headless::testing {
namespace {

// Builds small scenes from windows with backgrounds, back buffers and regions, then reads single
// pixels on either side of the edges of the resulting image. Each edge is checked with its last
// inside pixel and its first outside one, so an error of one pixel shows. Composite returns a
// snapshot: after a window changes, it has to be called again. Image and surface colours are
// 0xRRGGBB, while SetBackground takes a COLORREF with red in the low byte.
constexpr std::uint32_t kDesktop = 0x336699;

class CompositorTest : public DesktopTest {
 protected:
  void TearDown() override {
    // TearDown runs before the fixture's members are destroyed, so the desktop still exists while
    // its windows' surfaces are deleted.
    for (gdi::HDC surface : surfaces) gdi::DeleteSurface(surface);
  }

  gdi::HDC Surface(int width, int height, std::uint32_t rgb) {
    gdi::HDC surface = gdi::CreateSurface(width, height);
    // The cast comes before the multiplication, so the pixel count is computed as size_t and not
    // as int.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height, rgb);
    gdi::WriteSurfacePixels(surface, width, height, pixels.data());
    surfaces.push_back(surface);
    return surface;
  }

  RecordingListener listener;
  std::vector<gdi::HDC> surfaces;
};

TEST_F(CompositorTest, AnEmptyScreenIsTheDesktopColour) {
  Image screen = desktop.Composite(kDesktop);
  EXPECT_EQ(screen.width, 1920);
  EXPECT_EQ(screen.height, 1080);
  EXPECT_EQ(screen.At(0, 0), kDesktop);
  EXPECT_EQ(screen.At(1919, 1079), kDesktop);
}

TEST_F(CompositorTest, BackBufferWhereItCoversTheWindowBackgroundElsewhere) {
  gdi::HWND window = MakeWindow(&listener, {100, 50, 40, 30});
  desktop.SetBackground(window, 0x0000FF);  // red as a COLORREF
  // The 10 x 5 buffer covers columns 100 to 109 and rows 50 to 54; the rest of the 40 x 30 window,
  // up to (139, 79), falls back to the background.
  desktop.SetBackBuffer(window, Surface(10, 5, 0x00FF00));

  Image screen = desktop.Composite(kDesktop);
  EXPECT_EQ(screen.At(100, 50), 0x00FF00u);
  EXPECT_EQ(screen.At(109, 54), 0x00FF00u);
  EXPECT_EQ(screen.At(110, 54), 0xFF0000u);  // right of the buffer
  EXPECT_EQ(screen.At(105, 55), 0xFF0000u);  // below it
  EXPECT_EQ(screen.At(139, 79), 0xFF0000u);
  EXPECT_EQ(screen.At(140, 79), kDesktop);
  EXPECT_EQ(screen.At(99, 50), kDesktop);

  desktop.SetBackBuffer(window, gdi::kNoDC);
  EXPECT_EQ(desktop.Composite(kDesktop).At(100, 50), 0xFF0000u);
}

TEST_F(CompositorTest, RegionsClipAndUpperWindowsCoverLowerOnes) {
  gdi::HWND lower = MakeWindow(&listener, {0, 0, 100, 100});
  desktop.SetBackground(lower, 0xFF0000);  // blue
  gdi::HWND upper = MakeWindow(&listener, {10, 10, 100, 100});
  desktop.SetBackground(upper, 0x00FF00);
  // Rectangles are in client pixels with exclusive right and bottom edges. With the window at (10,
  // 10), the first covers 10 to 14 on the screen both ways, the second row 60 from column 60 to
  // 69.
  Shape(upper, {{0, 0, 5, 5}, {50, 50, 60, 51}});

  Image screen = desktop.Composite(kDesktop);
  EXPECT_EQ(screen.At(10, 10), 0x00FF00u);
  EXPECT_EQ(screen.At(14, 14), 0x00FF00u);
  EXPECT_EQ(screen.At(15, 14), 0x0000FFu);  // outside the region: the window below shows
  EXPECT_EQ(screen.At(60, 60), 0x00FF00u);
  EXPECT_EQ(screen.At(69, 60), 0x00FF00u);
  EXPECT_EQ(screen.At(69, 61), 0x0000FFu);
  EXPECT_EQ(screen.At(105, 105), kDesktop);  // in upper's bounds, outside its region

  desktop.SetVisible(upper, false);
  EXPECT_EQ(desktop.Composite(kDesktop).At(10, 10), 0x0000FFu);
}

TEST_F(CompositorTest, WindowsAreCutAtTheScreenEdgesAndRegionsAtTheirBounds) {
  HeadlessDesktop small({.screenWidth = 50, .screenHeight = 40, .workAreaHeight = 30});
  gdi::HWND window = small.CreateWindow(&listener);
  // Covers columns -10 to 19 and rows 30 to 59, of which 0 to 19 and 30 to 39 are on the screen.
  // Those rows lie below the work area, which does not clip.
  small.SetBounds(window, -10, 30, 30, 30);
  small.SetBackground(window, 0xFFFFFF);
  small.SetVisible(window, true);
  gdi::HWND shaped = small.CreateWindow(&listener);
  small.SetBounds(shaped, 30, 0, 5, 5);
  small.SetBackground(shaped, 0x000000);
  small.SetVisible(shaped, true);
  Shape(shaped, {{-100, -100, 100, 100}});  // a region larger than the window

  Image screen = small.Composite(kDesktop);
  EXPECT_EQ(screen.At(0, 30), 0xFFFFFFu);
  EXPECT_EQ(screen.At(19, 39), 0xFFFFFFu);
  EXPECT_EQ(screen.At(20, 39), kDesktop);
  EXPECT_EQ(screen.At(29, 0), kDesktop);
  EXPECT_EQ(screen.At(30, 0), 0u);
  EXPECT_EQ(screen.At(34, 4), 0u);
  EXPECT_EQ(screen.At(35, 4), kDesktop);
  EXPECT_EQ(screen.At(34, 5), kDesktop);
}

TEST_F(CompositorTest, ABackBufferIsReadThroughTheRegionAtClientPositions) {
  gdi::HWND window = MakeWindow(&listener, {200, 100, 4, 1});
  gdi::HDC surface = gdi::CreateSurface(4, 1);
  surfaces.push_back(surface);
  const std::uint32_t row[4] = {0x111111, 0x222222, 0x333333, 0x444444};
  gdi::WriteSurfacePixels(surface, 4, 1, row);
  desktop.SetBackBuffer(window, surface);
  // Leaves client columns 1 and 3 open. Buffer pixels keep their positions and are not packed
  // together: screen column 203 shows the fourth pixel, not the second.
  Shape(window, {{1, 0, 2, 1}, {3, 0, 4, 1}});

  Image screen = desktop.Composite(kDesktop);
  EXPECT_EQ(screen.At(200, 100), kDesktop);
  EXPECT_EQ(screen.At(201, 100), 0x222222u);
  EXPECT_EQ(screen.At(202, 100), kDesktop);
  EXPECT_EQ(screen.At(203, 100), 0x444444u);
}

}  // namespace
}  // namespace headless::testing
