#include "win_gdi_test_support.h"

#include <algorithm>

namespace win_test {

std::vector<::RECT> Rectangles(::HRGN region) {
  const DWORD size = ::GetRegionData(region, 0, nullptr);
  if (size == 0) return {};
  std::vector<unsigned char> bytes(size);
  auto* data = reinterpret_cast<::RGNDATA*>(bytes.data());
  if (::GetRegionData(region, size, data) == 0) return {};
  const auto* rects = reinterpret_cast<const ::RECT*>(data->Buffer);
  return {rects, rects + data->rdh.nCount};
}

std::int64_t PixelCount(::HRGN region) {
  std::int64_t pixels = 0;
  for (const ::RECT& r : Rectangles(region))
    pixels += std::int64_t{r.right - r.left} * (r.bottom - r.top);
  return pixels;
}

bool Covers(::HRGN region, const std::vector<gdi::RECT>& rects) {
  // Built with the system calls, so the layer's counts stay out of it.
  const ::HRGN expected = ::CreateRectRgn(0, 0, 0, 0);
  for (const gdi::RECT& r : rects) {
    const ::HRGN part = ::CreateRectRgn(r.left, r.top, r.right, r.bottom);
    ::CombineRgn(expected, expected, part, RGN_OR);
    ::DeleteObject(part);
  }
  const bool same = ::EqualRgn(region, expected) != 0;
  ::DeleteObject(expected);
  return same;
}

std::vector<std::uint32_t> Pixels(gdi::HDC dc) {
  int width = 0, height = 0;
  const std::uint32_t* pixels = gdi::SurfacePixels(dc, &width, &height);
  return pixels ? std::vector<std::uint32_t>(pixels, pixels + width * height)
                : std::vector<std::uint32_t>{};
}

void GdiTest::SetUp() { before_ = gdi::CountLiveObjects(); }

void GdiTest::TearDown() {
  for (gdi::HWND window : std::vector(windows_)) Destroy(window);
  const gdi::LiveObjects after = gdi::CountLiveObjects();
  EXPECT_EQ(after.regions, before_.regions) << "regions leaked";
  EXPECT_EQ(after.brushes, before_.brushes) << "brushes leaked";
  EXPECT_EQ(after.surfaces, before_.surfaces) << "surfaces leaked";
}

gdi::HWND GdiTest::Window() {
  const ::HWND window = ::CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"", WS_POPUP, 0, 0, 64,
                                          64, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(window, nullptr);
  windows_.push_back(gdi_win32::Ours(window));
  return windows_.back();
}

void GdiTest::Destroy(gdi::HWND window) {
  ::DestroyWindow(gdi_win32::Native(window));
  gdi_win32::ForgetWindow(window);
  windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

}  // namespace win_test
