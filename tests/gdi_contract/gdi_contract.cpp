/*
 * Builds the expected pictures and test objects the contract tests share, and checks for leaks
 * after each test. Windows are remembered when made and forgotten when destroyed, so teardown can
 * remove the rest before it counts what is alive.
 */
#include "gdi_contract.h"

#include <algorithm>

namespace gdi_contract {

std::vector<std::uint32_t> Picture(int width, int height,
                                   const std::function<std::uint32_t(int, int)>& f) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) pixels.push_back(f(x, y));
  return pixels;
}

void ContractTest::TearDown() {
  // Loops over a copy, because Destroy erases from windows_. Windows go first since the regions
  // they own count as live.
  for (gdi::HWND window : std::vector(windows_)) Destroy(window);
  const gdi::LiveObjects after = gdi::CountLiveObjects();
  EXPECT_EQ(after.regions, 0) << "regions leaked";
  EXPECT_EQ(after.brushes, 0) << "brushes leaked";
  EXPECT_EQ(after.surfaces, 0) << "surfaces leaked";
}

gdi::HWND ContractTest::Window() {
  windows_.push_back(backend_->CreateWindow());
  EXPECT_NE(windows_.back(), gdi::HWND{0});
  return windows_.back();
}

void ContractTest::Destroy(gdi::HWND window) {
  backend_->DestroyWindow(window);
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

bool ContractTest::WindowCovers(gdi::HWND window, const std::vector<gdi::RECT>& rects) {
  const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
  // The scratch region is read only if GetWindowRgn succeeded; a window without a region therefore
  // covers nothing, not even an empty list.
  const bool covers = gdi::GetWindowRgn(window, copy) != gdi::ERROR && Covers(copy, rects);
  gdi::DeleteObject(copy);
  return covers;
}

gdi::HBRUSH ContractTest::Brush(gdi::COLORREF colour) {
  const gdi::LOGBRUSH solid{gdi::BS_SOLID, colour, 0};
  return gdi::CreateBrushIndirect(&solid);
}

gdi::HDC ContractTest::NumberedSurface(int width, int height) {
  const gdi::HDC dc = gdi::CreateSurface(width, height);
  const auto pixels = Picture(width, height, Numbered);
  gdi::WriteSurfacePixels(dc, width, height, pixels.data());
  return dc;
}

}  // namespace gdi_contract
